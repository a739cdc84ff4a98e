#pragma once
#include "core/Signal.h"
#include "core/math/Quat.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/tween/Tween.h"

class Camera;

// Starts each level with the main camera at the shop view and, on the first tap, moves it to the
// game view: the placement the camera has in the scene.
class CameraCotroller : public Component {
  CAROM_COMPONENT(CameraCotroller)
 public:
  // Raised when the camera has reached the game view position.
  Signal<> OnGamePostion;

  // Moves the camera to the game view over _duration seconds.
  void StartGame();

  Vec3 GamePosition() const { return _gamePosition; }
  Quat GameRotation() const { return _gameRotation; }

 protected:
  void HandleCreate() override;
  void HandleStart() override;
  void HandleDestroy() override;

 private:
  // Scene fields.
  Vec3 _shopPoistion;
  Quat _shopRotation = Quat::Identity();
  float _duration = 1.0f;

  SceneObject& CameraObject() const;

  Ref<Camera> _camera;
  Vec3 _gamePosition;
  Quat _gameRotation = Quat::Identity();
  Tween _move;
  Tween _turn;
};
