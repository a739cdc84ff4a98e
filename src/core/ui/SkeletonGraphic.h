#pragma once
#include <string>

#include "core/ui/Graphic.h"

class Picture;

// A named 2D skeletal animation clip.
struct SkeletalAnimation {
  std::string Name;
};

// Stand-in for a 2D skeletal UI graphic: draws its picture (the "hand" icon by default) moved by
// the animation playing on track 0. Known animations: names containing "drag" sweep the picture
// to and fro along a curve (2 s a cycle); "tap" or "click" press it down and up (0.6 s); any
// other name bobs it (1 s). Time is the frame's scaled delta times the entry's TimeScale.
class SkeletonGraphic : public Graphic {
  CAROM_COMPONENT(SkeletonGraphic)

 public:
  struct TrackEntry {
    std::string Animation;
    bool Loop = false;
    float TimeScale = 1.0f;
    float Time = 0;
    float Duration = 1.0f;
    bool IsComplete() const { return !Loop && Time >= Duration; }
  };

  SkeletonGraphic() { RaycastTarget = false; }

  const Picture* Sprite = nullptr;  // none: the "hand" picture

  // Replaces what plays on the track; only track 0 exists (another throws std::out_of_range).
  // The entry stays valid until the next SetAnimation.
  TrackEntry& SetAnimation(int track, const std::string& animation, bool loop);
  TrackEntry& SetAnimation(int track, const SkeletalAnimation& animation, bool loop) {
    return SetAnimation(track, animation.Name, loop);
  }
  // None when nothing plays on the track.
  TrackEntry* GetCurrent(int track);
  void ClearTrack(int track);
  void Advance(float dt);
  // The drawing offset (canvas units) and scale of the current pose.
  void Pose(float& dx, float& dy, float& scale) const;

  void CollectUi(UiDrawList& list) const override;

 protected:
  void HandleUpdate() override;

 private:
  TrackEntry _entry;
  bool _playing = false;
};
