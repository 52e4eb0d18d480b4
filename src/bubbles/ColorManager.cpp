/*
 * Changes the ItemKind of the Ball on the same object, to a given colour or a random one of the
 * level's, and destroys the object once it has dropped out of play.
 */
#include "bubbles/ColorManager.h"

#include "board/creatorBall.h"
#include "bubbles/Ball.h"
#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace gp {

void ColorManager::SetColor(ItemColor color) {
    Log::Message("Replace color " + ToString(color));
    BallType = color;
    if (Ball* b = GetComponent<Ball>()) b->SetItemKind(ItemTable::Current().GetPlainKind(color));
}

void ColorManager::ChangeRandomColor() {
    Ball* b = GetComponent<Ball>();
    if (!b) return;
    b->DestroyPrefabs();
    auto& dict = LevelData::colorsDict;
    if (dict.empty()) return;
    int key = Random::Game().Range(0, int(dict.size()));
    auto it = dict.find(key);
    // A roll that is no key, such as 2 with keys 0, 1 and 3, takes the first entry.
    ItemColor c = it != dict.end() ? it->second : dict.begin()->second;
    if (const ItemKind* k = ItemTable::Current().GetPlainKind(c)) b->SetItemKind(k);
}

void ColorManager::Update() {
    GameObject* o = gameObject();
    if (!o->parent() && o->position().y <= -16) scene()->Destroy(o);
}

}  // namespace gp
