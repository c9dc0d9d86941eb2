#pragma once
// The tool rig's template: the laser (with its beam, smoke and cut sparks), the hand grinder (with
// its spinning disc and sparks) and the bowl mount. Each tool's origin is its working point: the
// laser's beam tip, the grinder disc's lowest edge, the mount's pivot where the bowl hangs.

namespace hs {
class ToolsParent;
class Transform;
}  // namespace hs

namespace hs::content {

ToolsParent* BuildToolRigTemplate(Transform* templates);

}  // namespace hs::content
