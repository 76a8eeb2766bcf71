#include "scenes/ArtWarmup.h"

#include "foundation/Constants.h"
#include "foundation/UltimateScript.h"
#include "game/CameraAdjuster.h"
#include "game/ThemeHolder.h"
#include "platform/device.h"
#include "platform/draw_ahead.h"
#include "scenes/art/CardArt.h"
#include "scenes/art/EffectArt.h"
#include "scenes/art/MenuArt.h"
#include "scenes/art/TableArt.h"
#include "scenes/MenuScene.h"
#include "scenes/assets/SoundBank.h"

namespace spider {

namespace {
void AddPicture(std::vector<Texture>& out, const SpriteRef& sprite) {
    if (sprite && sprite->texture) out.push_back(sprite->texture);
}
}  // namespace

// Started just after the splash's first frame, so that frame has the machine to itself.
void ArtWarmup::Start() { Invoke("DrawAhead", 0.01, [this] { DrawAhead(); }); }

void ArtWarmup::DrawAhead() {
    ThemeHolder* holder = ThemeHolder::Inst();
    if (!holder || !holder->_themePack || holder->_themePack->BackgroundThemes.empty() || !UltimateScript::Inst()) return;
    const PlayerSaveData& data = UltimateScript::Inst()->PlayerData();
    const ThemePack& pack = *holder->_themePack;
    // The picture the table shows in either scene (the holder shows the first for a choice
    // outside the catalogue); for a game, the chosen card back and face; the
    // menu's own pieces when it comes next.
    const auto& tables = pack.BackgroundThemes;
    const bool known = data.Background >= 0 && static_cast<size_t>(data.Background) < tables.size();
    SpriteRef table = (known ? tables[static_cast<size_t>(data.Background)] : tables.front()).InGameSprite;
    const bool menuNext = !data.anyOngoingGame;
    ScaleTableAhead(*holder, table, menuNext, data.savedGameMode == 1);
    std::vector<Texture> pictures;
    AddPicture(pictures, table);
    if (!menuNext) {
        AddPicture(pictures, pack.GetCardBack(data.CardBackground));
        AddPicture(pictures, pack.GetCardDesign(data.CardFront).CardBackground);
    }
    worker_ = std::thread([pictures = std::move(pictures), menuNext] {
        for (const Texture& picture : pictures) picture->Pixels();
        if (menuNext) {
            art::SpiderEmblem();
            art::Avatars();
            art::SpinnerDial();
            for (auto icon : {art::TasksIcon, art::StatisticsIcon, art::SettingsIcon, art::ThemeShopIcon, art::RoundButton})
                icon();
            // The menu opens with the daily prize's chime on a player's first visit of a day.
            SoundBankClip(SoundClip::DailyRewardPanel).samples();
        } else {
            art::SharedCardSprites();
        }
    });
}

// The table is the largest picture on screen, and scaling it to the screen costs its first
// frame more than the frame lasts: the window scales it ahead at the sizes the next scene
// shows it first (the menu at the splash's scale, then at its own; a game as its cameras fit).
void ArtWarmup::ScaleTableAhead(const ThemeHolder& holder, const SpriteRef& table, bool menuNext, bool spiderette) {
    if (!table || !table->texture || table->HasBorder()) return;
    DrawList ahead;
    auto add = [&](float scale, float cameraSize) {
        const Rect r = ThemeHolder::BackgroundOnScreen(scale, cameraSize);
        const Rect& uv = table->uv;
        DrawQuad q;
        q.image = table->texture;
        q.corners = {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x + r.width, r.y + r.height}, Vec2{r.x, r.y + r.height}};
        q.uv = {Vec2{uv.x, uv.y}, Vec2{uv.x + uv.width, uv.y}, Vec2{uv.x + uv.width, uv.y + uv.height},
                Vec2{uv.x, uv.y + uv.height}};
        q.color = Color::white();
        ahead.Add(std::move(q));
    };
    if (menuNext) {
        add(holder.transform().localScale().x, kMenuCameraSize);
        add(holder.DefaultScale(), kMenuCameraSize);
    } else {
        const float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
        const auto fit = CameraAdjuster::FitFor(
            spiderette ? Constants::SPIDERETTE_DEFAULT_ORTHO_SIZE : Constants::SPIDER_DEFAULT_ORTHO_SIZE, w, h,
            Device::GetSafeArea().width != w, spiderette);
        add(fit.backgroundScale, fit.cameraSize);
    }
    DrawAhead::Add(std::move(ahead));
}

// Whatever the worker has not finished the next scene would draw anyway; a picture being
// drawn on both sides is drawn once (deferred pixels and cached art wait for each other).
ArtWarmup::~ArtWarmup() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace spider
