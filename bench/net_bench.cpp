// Network layer throughput on loopback against the fake game server:
// the engine's HTTP client next to a bare libcurl easy loop in the same run,
// and the JSON reading of a large field record.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/JsonNode.h"
#include "engine/net/Url.h"
#include "tests/support/FakeGameServer.h"

namespace {

using gw::HttpClient;
using gw::HttpRequest;
using gw::test::FakeGameServer;
using gw::test::FakeReply;
using Clock = std::chrono::steady_clock;

const std::string kReplyBody = R"({"status":"success","message":"ok","data":{"currentBalance":125.5}})";

const gw::NameValueList kHeaders = {
    {"Authorization", "Bearer bench"}, {"x-app-version", "1.0.0"},    {"x-device-id", "device"},
    {"x-device-platform", "not detected"}, {"x-device-type", "game"}, {"x-access-token", "access"},
    {"x-refresh-token", "refresh"},
};

FakeGameServer& Server() {
    static FakeGameServer* server = [] {
        gw::Log::SetConsoleEnabled(false);
        gw::test::FakeGameServerOptions options;
        options.lifetime = std::chrono::minutes(30);
        auto* s = new FakeGameServer(options);
        s->Route("GET", "/users/v5", FakeReply::Json(200, kReplyBody));
        return s;
    }();
    return *server;
}

// Nanoseconds per request of the bare loop, for the ratio reported by ours.
double g_bareNsPerRequest = 0.0;

size_t Discard(char*, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(size * count, '\0');
    return size * count;
}

void BM_BareCurlEasyLoop(benchmark::State& state) {
    const std::string url = gw::Url::Join(Server().BaseUrl(), "users/v5");
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : kHeaders) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    headers = curl_slist_append(headers, "Expect:");
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    const auto start = Clock::now();
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("bare request failed");
        benchmark::DoNotOptimize(body.data());
    }
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    g_bareNsPerRequest = ns / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["us_per_request"] = g_bareNsPerRequest / 1000.0;
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}
BENCHMARK(BM_BareCurlEasyLoop)->UseRealTime();

// One exchange at a time, driven the way the engine drives it: wait for I/O,
// poll, until the exchange is done.
void BM_HttpClientOneAtATime(benchmark::State& state) {
    const std::string url = gw::Url::Join(Server().BaseUrl(), "users/v5");
    HttpClient client;
    const auto start = Clock::now();
    for (auto _ : state) {
        auto exchange = client.Send(HttpRequest::Get(url, kHeaders));
        while (!exchange->IsDone()) {
            client.WaitForIo(std::chrono::milliseconds(50));
            client.Poll();
        }
        if (exchange->Result().status != 200) state.SkipWithError("request failed");
        benchmark::DoNotOptimize(exchange->Result().body.data());
    }
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["us_per_request"] = ns / 1000.0;
    if (g_bareNsPerRequest > 0.0) {
        state.counters["ratio_vs_bare"] = ns / g_bareNsPerRequest;
        state.counters["overhead_us"] = (ns - g_bareNsPerRequest) / 1000.0;
    }
}
BENCHMARK(BM_HttpClientOneAtATime)->UseRealTime();

// Several exchanges in flight at once, as when screens fire requests together.
void BM_HttpClientEightInFlight(benchmark::State& state) {
    const std::string url = gw::Url::Join(Server().BaseUrl(), "users/v5");
    HttpClient client;
    for (auto _ : state) {
        std::vector<std::shared_ptr<gw::HttpExchange>> exchanges;
        for (int i = 0; i < 8; ++i) exchanges.push_back(client.Send(HttpRequest::Get(url, kHeaders)));
        for (;;) {
            bool done = true;
            for (const auto& e : exchanges) done = done && e->IsDone();
            if (done) break;
            client.WaitForIo(std::chrono::milliseconds(50));
            client.Poll();
        }
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_HttpClientEightInFlight)->UseRealTime();

std::string FieldRecordWithPumps(int count) {
    std::string text = R"({"status":"success","message":"","data":{"uid":"field-7","name":"North Field","pump":[)";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += R"({"location":)" + std::to_string(i) + R"(,"uid":"pump-)" + std::to_string(i) +
                R"(","name":"Jack )" + std::to_string(i) + R"(","envCode":")" + std::to_string(i % 5) +
                R"(","reward":12.5,"claimCount":3,"claimLimit":30,"maintenanceFee":1.25,"overhaulFee":9.5,)"
                R"("condition":"mining","finishTime":3600,"currentTime":1234.5})";
    }
    text += "]}}";
    return text;
}

struct PumpFields {
    int location, claimCount, claimLimit, model;
    float reward, maintenanceFee, overhaulFee, finishTime, currentTime;
    std::string uid, name, condition, envCode;
};

void ReadPumps(const gw::JsonNode& root, std::vector<PumpFields>& out) {
    out.clear();
    for (const gw::JsonNode pump : root["data"]["pump"]) {
        PumpFields f;
        f.location = pump["location"].AsInt();
        f.uid = pump["uid"].AsString();
        f.name = pump["name"].AsString();
        f.reward = pump["reward"].AsFloat();
        f.claimCount = pump["claimCount"].AsInt();
        f.claimLimit = pump["claimLimit"].AsInt();
        f.maintenanceFee = pump["maintenanceFee"].AsFloat();
        f.overhaulFee = pump["overhaulFee"].AsFloat();
        f.condition = pump["condition"].AsString();
        f.envCode = pump["envCode"].AsString();
        f.model = pump["envCode"].AsInt();
        f.finishTime = pump["finishTime"].AsFloat();
        f.currentTime = pump["currentTime"].AsFloat();
        out.push_back(std::move(f));
    }
}

void BM_JsonParseAndReadFieldRecord100Pumps(benchmark::State& state) {
    const std::string text = FieldRecordWithPumps(100);
    std::vector<PumpFields> pumps;
    for (auto _ : state) {
        const auto parsed = gw::JsonNode::Parse(text);
        ReadPumps(parsed.root, pumps);
        benchmark::DoNotOptimize(pumps.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseAndReadFieldRecord100Pumps);

void BM_JsonReadFieldRecord100Pumps(benchmark::State& state) {
    const auto parsed = gw::JsonNode::Parse(FieldRecordWithPumps(100));
    std::vector<PumpFields> pumps;
    for (auto _ : state) {
        ReadPumps(parsed.root, pumps);
        benchmark::DoNotOptimize(pumps.data());
    }
}
BENCHMARK(BM_JsonReadFieldRecord100Pumps);

}  // namespace
