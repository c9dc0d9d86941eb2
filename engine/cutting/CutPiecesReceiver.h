#pragma once
// What a component implements to be handed the pieces of every cut a SwipeCutter makes.
//
//   class WieldingZone : public ComponentT<WieldingZone>, public CutPiecesReceiver {
//     void WhenCreatedObjs(const std::vector<GameObject*>& createdObjs) override;
//   };
//   cutter->piecesReceiver = zone;

#include <vector>

namespace hs {

class GameObject;

class CutPiecesReceiver {
 public:
  // Called right after a cut, with its two new pieces; they are valid for the call and live on in
  // the scene until destroyed.
  virtual void WhenCreatedObjs(const std::vector<GameObject*>& createdObjs) = 0;

 protected:
  ~CutPiecesReceiver() = default;
};

}  // namespace hs
