/*
 * Slides a background panel between its shown and hidden x and decides which taps may start a
 * slide. _isMove marks a running slide and _isGameStart the first play-field tap; TapButton is
 * refused under either. Show checks neither flag.
 */
#include "shop/ButtonShop.h"

#include "core/registry/Declare.h"
#include "core/tween/Tweens.h"
#include "core/ui/RectTransform.h"
#include "flow/InputListener.h"
#include "shop/CustomButton.h"

void ButtonShop::HandleCreate() { _onTap = InputListener::OnTap.Subscribe(this, &ButtonShop::TapScreen); }


void ButtonShop::HandleEnable() {
  // Later enables must not get past this: each would put another endless tween on the arrow.
  if (_enabledOnce) return;
  _enabledOnce = true;
  RectTransform* own = Object()->GetComponent<RectTransform>();
  if (!own) throw MissingReferenceError("ButtonShop: its object \"" + Object()->Path() + "\" has no RectTransform");
  _startPosX = own->AnchoredX();
  RectTransform& arrow = *_arrow;
  RectTransform* a = &arrow;
  Tweens::Anchored(a->Object(), [a] { return a->AnchoredX(); }, [a](float x) { a->SetAnchoredX(x); }, -50.0f, 0.5f)
      .SetLoops(-1, LoopType::Yoyo);
}

void ButtonShop::TapButton() {
  if (_isMove || _isGameStart) return;
  // Raised before Hide, so listeners run while _isMove is still false.
  OnTapButton.Raise();
  Hide();
}

void ButtonShop::SlideTo(float x) {
  // Stays set until the 0.3 s tween completes, which blocks further button taps for that long.
  _isMove = true;
  RectTransform& background = *_background;
  RectTransform* b = &background;
  Tweens::Anchored(b->Object(), [b] { return b->AnchoredX(); }, [b](float v) { b->SetAnchoredX(v); }, x, 0.3f)
      .SetEase(Ease::Linear)
      .OnComplete([this] { _isMove = false; });
}

void ButtonShop::Hide() { SlideTo(_hidePositionX); }

void ButtonShop::Show() { SlideTo(_startPosX); }

void ButtonShop::HideImmidiately() { Object()->SetActive(false); }

// A tap during a slide keeps the subscription, so a later tap can still hide the panel; once Hide
// has been started from here, no more taps arrive. The press is switched off in both cases.
void ButtonShop::TapScreen(Vec3 /*pos*/) {
  _isGameStart = true;
  if (!_isMove) {
    _onTap.Disconnect();
    Hide();
  }
  _customButton->SetEnabled(false);
}

CustomButton* ButtonShop::Press() const { return _customButton.Get(); }

CAROM_DECLARE(ButtonShop, d) {
  d.Field("_customButton", &ButtonShop::_customButton)
      .Required("_background", &ButtonShop::_background)
      .Required("_arrow", &ButtonShop::_arrow)
      .Field("_hidePositionX", &ButtonShop::_hidePositionX)
      .Field("OnTapButton", &ButtonShop::OnTapButton)
      .Operation("TapButton", &ButtonShop::TapButton)
      .Operation("Show", &ButtonShop::Show)
      .Operation("HideImmidiately", &ButtonShop::HideImmidiately);
}
