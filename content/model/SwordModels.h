#pragma once
// Procedural models of the catalogue's sword sets and handles.
// Sword-set frame, shared by the blade, the mold and the cutting part so that all three sit
// assembled at the sword set's origin: the blade lies flat with its long axis on +x, its base
// (where the handle fits) at x = -2.4 and its tip toward +x (length about 4.5-5); width along z;
// thickness along y, centred on y = 0 (the upper face has y > 0). The mold is a block whose top face
// is flush with the blade's top, with a blade-shaped cavity open at the top whose floor is at the
// blade's bottom; the cutting part is the insert that fills the cavity exactly (a prism of the
// blade's outline, top flush with the mold top).
// Handle frame: origin where the blade's base meets the guard; the grip runs down -y, the guard
// crosses along x, its thickness along z. The blade's handle point (local (-2.3993, 0, 0), Euler
// (90, 90, 0) in the blade) turns this frame onto the blade: handle +y -> blade +x, handle +x -> blade -z.
//
// Handles carry one submesh per part, to be coloured from the catalogue entry: submesh 0 the grip
// (`color`), 1 the guard and 2 the pommel (`accentColor`, or metal). Vertex colours stay white.
// Every mesh is rebuilt from code alone, so an index gives bit-identical meshes on every run.

#include <cstdint>
#include <memory>

#include "engine/core/Result.h"
#include "engine/render/Mesh.h"

namespace hs::content {

struct SwordModel {
  std::shared_ptr<Mesh> blade;        // closed, normals and UVs
  std::shared_ptr<Mesh> mold;         // submesh 0: cavity faces (inside), submesh 1: all others (outside)
  std::shared_ptr<Mesh> cuttingPart;  // closed prism
};

inline constexpr int kHandleGripSubMesh = 0;
inline constexpr int kHandleGuardSubMesh = 1;
inline constexpr int kHandlePommelSubMesh = 2;

Result<SwordModel> BuildSwordModel(int swordSetUniqueIndex);  // unknown index: error
// A digest of everything BuildSwordModel reads for this sword set (its design and the mold's
// measures), so a stored bake can tell that its models changed without building them.
Result<uint64_t> SwordModelInputDigest(int swordSetUniqueIndex);        // unknown index: error
Result<std::shared_ptr<Mesh>> BuildHandleModel(int handleUniqueIndex);  // unknown index: error
// Whether BuildHandleModel knows the index, without building the model.
bool HasHandleModel(int handleUniqueIndex);

}  // namespace hs::content
