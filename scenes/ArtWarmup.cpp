#include "scenes/ArtWarmup.h"

#include "foundation/UltimateScript.h"
#include "game/ThemeHolder.h"
#include "scenes/art/EffectArt.h"
#include "scenes/art/MenuArt.h"
#include "scenes/art/TableArt.h"

namespace spider {

// Started just after the splash's first frame, so that frame has the machine to itself.
void ArtWarmup::Start() { Invoke("DrawAhead", 0.01, [this] { DrawAhead(); }); }

void ArtWarmup::DrawAhead() {
    ThemeHolder* holder = ThemeHolder::Inst();
    if (!holder || !holder->_themePack || holder->_themePack->BackgroundThemes.empty() || !UltimateScript::Inst()) return;
    const PlayerSaveData& data = UltimateScript::Inst()->PlayerData();
    // The picture the table shows in either scene (the holder shows the first for a choice
    // outside the catalogue); the menu's own pieces when it comes next.
    const auto& tables = holder->_themePack->BackgroundThemes;
    const bool known = data.Background >= 0 && static_cast<size_t>(data.Background) < tables.size();
    SpriteRef table = (known ? tables[static_cast<size_t>(data.Background)] : tables.front()).InGameSprite;
    const bool menuNext = !data.anyOngoingGame;
    worker_ = std::thread([table = std::move(table), menuNext] {
        if (table && table->texture) table->texture->Pixels();
        if (menuNext) {
            art::SpiderEmblem();
            art::Avatars();
            art::SpinnerDial();
        }
    });
}

// Whatever the worker has not finished the next scene would draw anyway; a picture being
// drawn on both sides is drawn once (deferred pixels and cached art wait for each other).
ArtWarmup::~ArtWarmup() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace spider
