/*
 * Holds the settings object that outlives scene changes and is reached through THIS.
 */
#include "core/LevelEditorBase.h"

#include "core/ItemTable.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SoleInstance.h"

namespace gp {

LevelEditorBase* LevelEditorBase::THIS = nullptr;

const std::vector<ItemKind>& LevelEditorBase::items() const { return ItemTable::Current().items(); }

void LevelEditorBase::Awake() {
    if (!ClaimInstance(THIS, this)) return;
    scene()->DontDestroyOnLoad(gameObject());
}

void LevelEditorBase::OnDestroy() {
    // Only the holder clears the pointer; a refused duplicate being destroyed leaves it intact.
    if (THIS == this) THIS = nullptr;
}

}  // namespace gp
