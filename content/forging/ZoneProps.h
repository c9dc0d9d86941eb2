#pragma once
// The props a step's zone template carries, built under the zone's root and bound to its fields.
// The stage's builder calls these while it makes the zone templates (content/flow/StageBuild.cpp);
// zone-local positions are relative to the step's spawn point.

namespace hs {
class MeltingZone;
class SortingZone;
}  // namespace hs

namespace hs::content {

// The sorting board with its dividing line, the two fill displays and the bench's collider.
void BuildSortingZoneProps(SortingZone& zone);
// The brazier's blow-up flames, sparks and the smoke over the bowl.
void BuildMeltingZoneProps(MeltingZone& zone);

}  // namespace hs::content
