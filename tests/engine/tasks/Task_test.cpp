#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/host/TestDriver.h"
#include "engine/tasks/Task.h"

using namespace gw;

namespace {

struct Op : Pollable {
    bool done = false;
    bool IsDone() const override { return done; }
};

// Records the frame at which each step of its task ran.
struct Runner : Component {
    std::vector<std::string> steps;
    bool flag = false;
    std::shared_ptr<Op> op = std::make_shared<Op>();

    void Mark(const std::string& what) { steps.push_back(what + "@" + std::to_string(Time::frameCount())); }

    Task Waits(int kind) {
        Mark("begin");
        switch (kind) {
            case 0: co_await NextFrame{}; break;
            case 1: co_await WaitForSeconds(0.5); break;
            case 2: co_await WaitForSecondsRealtime(0.5); break;
            case 3: co_await WaitUntil([this] { return flag; }); break;
            case 4: co_await WaitFor(op); break;
            case 5: co_await WaitForSeconds(0); break;
        }
        Mark("end");
    }

    Task Child(int n) {
        Mark("child" + std::to_string(n));
        co_await NextFrame{};
        Mark("child" + std::to_string(n) + "-done");
    }

    Task Parent() {
        co_await Child(1);
        Mark("between");
        co_await Child(2);
        Mark("parent-done");
    }

    Task Forever() {
        for (;;) {
            co_await NextFrame{};
            Mark("tick");
        }
    }

    Task Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }

    Task HidesItself() {
        co_await NextFrame{};
        gameObject()->SetActive(false);
        Mark("after-hide");  // the current step finishes; the task ends at its next wait
        co_await NextFrame{};
        Mark("never");
    }
};

struct Fixture {
    TestDriver driver;  // 1/60 s frames
    Runner* runner = GameObject::Create("R")->AddComponent<Runner>();
};

struct TaskTest : ::testing::Test, Fixture {};

TEST_F(TaskTest, EachWaitResumesWhenItShould) {
    // Frame numbers: the task starts before frame 1; frame N is the Nth call.
    struct Case {
        int kind;
        std::function<void(Fixture&)> between;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {0, nullptr, {"begin@0", "end@1"}},
        {5, nullptr, {"begin@0", "end@1"}},
        {1, nullptr, {"begin@0", "end@30"}},
        {2, nullptr, {"begin@0", "end@30"}},
        {3, [](Fixture& t) { t.driver.Frames(5); t.runner->flag = true; }, {"begin@0", "end@6"}},
        {4, [](Fixture& t) { t.driver.Frames(3); t.runner->op->done = true; }, {"begin@0", "end@4"}},
    };
    for (const auto& c : cases) {
        Fixture t;
        t.runner->StartTask(t.runner->Waits(c.kind));
        if (c.between) c.between(t);
        t.driver.Advance(1.0);
        EXPECT_EQ(t.runner->steps, c.expected) << "wait kind " << c.kind;
    }
}

TEST_F(TaskTest, ScaledWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsRun) {
    auto* other = GameObject::Create("O")->AddComponent<Runner>();
    runner->StartTask(runner->Waits(1));
    other->StartTask(other->Waits(2));
    Time::SetTimeScale(0);
    driver.Advance(2.0);
    EXPECT_EQ(runner->steps.size(), 1u);
    EXPECT_EQ(other->steps.size(), 2u);
    Time::SetTimeScale(1);
    driver.Advance(0.6);
    EXPECT_EQ(runner->steps.size(), 2u);
}

TEST_F(TaskTest, ChildTasksRunInsideTheParent) {
    runner->StartTask(runner->Parent());
    driver.Frames(3);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"child1@0", "child1-done@1", "between@1", "child2@1",
                                                       "child2-done@2", "parent-done@2"}));
}

TEST_F(TaskTest, StoppedByHidingAndByDestructionAndByHand) {
    auto h = runner->StartTask(runner->Forever());
    driver.Frames(2);
    runner->gameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    driver.Frames(2);
    EXPECT_EQ(runner->steps.size(), 2u);
    runner->gameObject()->SetActive(true);
    EXPECT_EQ(runner->steps.size(), 2u) << "showing again does not restart a task";

    auto h2 = runner->StartTask(runner->Forever());
    driver.Frames(1);
    runner->StopTask(h2);
    EXPECT_FALSE(h2.IsRunning());

    auto h3 = runner->StartTask(runner->Forever());
    Destroy(runner->gameObject());
    driver.Frames(1);
    EXPECT_FALSE(h3.IsRunning());
}

TEST_F(TaskTest, ATaskThatHidesItsOwnObjectEndsSafely) {
    auto h = runner->StartTask(runner->HidesItself());
    driver.Frames(3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"after-hide@1"}));
}

TEST_F(TaskTest, AnExceptionEndsTheTaskWithALogEntry) {
    CapturingLogSink sink;
    auto h = runner->StartTask(runner->Throws());
    driver.Frames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(sink.Count(LogLevel::Exception), 1u);
}

TEST_F(TaskTest, NoTaskStartsOnAnInactiveObject) {
    CapturingLogSink sink;
    runner->gameObject()->SetActive(false);
    EXPECT_FALSE(runner->StartTask(runner->Waits(0)).IsRunning());
    EXPECT_EQ(sink.Count(LogLevel::Warning), 1u) << "the refusal is said";
    runner->gameObject()->SetActive(true);
    driver.Frames(2);
    EXPECT_TRUE(runner->steps.empty()) << "not run later either, not even its first step";
}

TEST_F(TaskTest, WaitForAnotherTask) {
    auto* other = GameObject::Create("O")->AddComponent<Runner>();
    auto first = runner->StartTask(runner->Waits(1));
    struct Waiter : Component {
        int doneAt = -1;
        Task Run(TaskHandle h) {
            co_await WaitForTask(h);
            doneAt = static_cast<int>(Time::frameCount());
        }
    };
    auto* w = other->gameObject()->AddComponent<Waiter>();
    w->StartTask(w->Run(first));
    driver.Advance(1.0);
    EXPECT_EQ(w->doneAt, 30) << "checked after the other task, in the same frame";
}

}  // namespace
