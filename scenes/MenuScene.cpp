#include "scenes/MenuScene.h"

#include "meta/MainMenu.h"
#include "platform/camera.h"
#include "scenes/Effects.h"
#include "scenes/SceneParts.h"
#include "scenes/UiBuild.h"
#include "scenes/art/TableArt.h"
#include "scenes/art/UiArt.h"
#include "platform/sprite_renderer.h"

namespace spider {

void BuildMenuScene(Scene&) {
    AddSoundController();
    AddAdInitializer();
    AddCelebrationEffects();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5.75f;

    // The menu's decoration, hidden under an animated table.
    GameObject* emblem = GameObject::Create("Spider");
    emblem->SetTag("Spider");
    emblem->transform().SetPosition({0, 0.6f, 0});
    emblem->transform().SetLocalScale({0.75f, 0.75f, 1});
    auto* emblemSprite = emblem->AddComponent<SpriteRenderer>();
    emblemSprite->sprite = art::SpiderEmblem();

    GameObject* menuObj = GameObject::Create("MainMenu");
    auto* menu = menuObj->AddComponent<MainMenu>();
    Ref<MainMenu> self(menu);

    GameObject* canvas = build::Canvas("MenuCanvas", 0);
    GameObject* title = build::Rect("Title", canvas, {0.5f, 1}, {0, -90}, {1200, 160});
    build::AddLabel(title, "Spider Solitaire", 110, Color::FromRgb(0xF4E7C5), true);

    const Color caption = Color::FromRgb(0xFFF8E7);
    build::AddButton(canvas, "PlaySpider", {0.5f, 0.5f}, {-320, -300}, {590, 150}, art::PrimaryButton(), "PlaySpider",
                     caption, [self] {
                         if (!self) return;
                         self->PlayClick();
                         self->StartGame();
                     }, TextType::UPPER);
    build::AddButton(canvas, "PlaySpiderette", {0.5f, 0.5f}, {320, -300}, {590, 150}, art::PrimaryButton(),
                     "PlaySpiderette", caption, [self] {
                         if (!self) return;
                         self->PlayClick();
                         self->StartGameSpiderette();
                     }, TextType::UPPER);
}

}  // namespace spider
