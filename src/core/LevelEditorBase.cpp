/*
 * Ties the settings object's life to the scene's sole-instance slot: Awake claims it, In looks it
 * up, OnDestroy releases it.
 */
#include "core/LevelEditorBase.h"

#include "core/ItemTable.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SoleInstance.h"

namespace gp {

LevelEditorBase* LevelEditorBase::In(const Scene& scene) { return scene.Sole<LevelEditorBase>(); }

const std::vector<ItemKind>& LevelEditorBase::items() const { return ItemTable::Of(context()).items(); }

void LevelEditorBase::Awake() {
    // An object whose claim fails leaves here, so it is never marked to outlive a scene load.
    if (!ClaimSole(this)) return;
    scene()->DontDestroyOnLoad(gameObject());
}

void LevelEditorBase::OnDestroy() { ReleaseSole(this); }

}  // namespace gp
