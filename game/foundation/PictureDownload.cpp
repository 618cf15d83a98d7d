#include "game/foundation/PictureDownload.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/media/ImageDecoder.h"
#include "engine/media/Picture.h"
#include "engine/net/HttpClient.h"
#include "engine/root/Engine.h"
#include "engine/ui/Sprite.h"
#include "game/foundation/CustomDebug.h"
#include "game/foundation/SoundManager.h"
#include "game/style/Palette.h"

namespace gushwell {

gw::Task PictureDownload::Fetch(std::string url, Arrived arrived) {
    auto* client = gw::Engine::Current().GetSystem<gw::HttpClient>();
    if (!client) co_return;
    const std::shared_ptr<gw::HttpExchange> exchange = client->DownloadPicture(url);
    co_await gw::WaitFor(exchange);
    const gw::HttpResult& result = exchange->Result();
    if (result.TransportFailed()) {
        SoundManager::Play(&SoundManager::error);
        co_return;
    }
    if (!result.Succeeded()) {
        CustomDebug::Log(gw::EscapeControlCharacters(result.body));
        co_return;
    }
    gw::ImageDecodeResult decoded = gw::ImageDecoder::Decode(result.BodyBytes());
    if (!decoded) {
        CustomDebug::Log("Picture not shown: " + decoded.error);
        co_return;
    }
    auto picture = std::make_shared<const gw::Picture>(std::move(*decoded.picture));
    arrived(std::make_shared<const gw::Sprite>("downloaded", glm::ivec2(picture->Width(), picture->Height()), picture));
}

gw::Task PictureDownload::Fetch(std::string url, gw::Ref<gw::Image> target) {
    return Fetch(std::move(url), [target](std::shared_ptr<const gw::Sprite> picture) {
        auto* image = target.Get();
        if (!image) return;
        // The picture shows in its own colours, untinted.
        image->SetColor(Palette::Untinted);
        image->SetSprite(std::move(picture));
    });
}

}  // namespace gushwell
