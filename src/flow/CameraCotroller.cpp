/*
 * Holds two placements of the main camera and tweens between them: HandleStart saves the scene's
 * placement as the game view and jumps to the shop view, and StartGame travels back. StartGame
 * therefore needs HandleStart to have run.
 */
#include "flow/CameraCotroller.h"

#include "core/registry/Declare.h"
#include "core/render/Camera.h"
#include "core/tween/Tweens.h"

void CameraCotroller::HandleCreate() { _camera = Camera::Main(); }

SceneObject& CameraCotroller::CameraObject() const {
  if (!_camera) throw MissingReferenceError("CameraCotroller: the scene has no main camera");
  return *_camera->Object();
}

void CameraCotroller::HandleStart() {
  SceneObject& camera = CameraObject();
  // Must be read before the moves below, which would otherwise make the shop view the game view.
  _gamePosition = camera.Position();
  _gameRotation = camera.Rotation();
  camera.SetPosition(_shopPoistion);
  camera.SetRotation(_shopRotation);
}

void CameraCotroller::StartGame() {
  SceneObject* camera = &CameraObject();
  // Only the move raises the signal; the turn shares its duration.
  _move = Tweens::Move(camera, _gamePosition, _duration).SetLink(camera).OnComplete([this] { OnGamePostion.Raise(); });
  _turn = Tweens::Rotate(camera, _gameRotation.EulerAngles(), _duration).SetLink(camera);
}

void CameraCotroller::HandleDestroy() {
  _move.Kill();
  _turn.Kill();
}

CAROM_DECLARE(CameraCotroller, d) {
  d.Field("_shopPoistion", &CameraCotroller::_shopPoistion)
      .Field("_shopRotation", &CameraCotroller::_shopRotation)
      .Field("_duration", &CameraCotroller::_duration)
      .Field("OnGamePostion", &CameraCotroller::OnGamePostion)
      .Operation("StartGame", &CameraCotroller::StartGame);
}
