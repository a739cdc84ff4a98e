/*
 * Fades one image's alpha through a single shared tween: FadeTo replaces the running fade, and
 * each caller hangs its own completion step on the tween it returns.
 */
#include "flow/Curtain.h"

#include "core/registry/Declare.h"
#include "core/tween/Tweens.h"
#include "core/ui/Image.h"

float Curtain::Alpha() const { return _curtain->Color.a; }

Tween Curtain::FadeTo(float alpha) {
  _fade.Kill();
  SceneObject* curtain = _curtain->Object();
  // An earlier clearing leaves the object inactive, so a blackout has to wake it before its alpha
  // can show.
  curtain->SetActive(true);
  _fade = Tweens::To([this] { return _curtain->Color.a; }, [this](float a) { _curtain->SetAlpha(a); }, alpha,
                     _duration)
              .SetLink(curtain);
  return _fade;
}

void Curtain::Blackout() {
  FadeTo(1.0f).OnComplete([this] { OnBlackouted.Raise(); });
}

void Curtain::Higlinghting() {
  FadeTo(0.0f).OnComplete([this] {
    // Hidden before the signal is raised, so a listener that answers with Blackout keeps the
    // curtain it has just reactivated.
    _curtain->Object()->SetActive(false);
    OnHighLingted.Raise();
  });
}

void Curtain::ImmidiatelliHighlighting() {
  // A fade still running would write its own alpha over the zero set below.
  _fade.Kill();
  _curtain->Object()->SetActive(false);
  _curtain->SetAlpha(0.0f);
  OnHighLingted.Raise();
}

void Curtain::HandleDestroy() { _fade.Kill(); }

void DontDestroy::HandleCreate() { Object()->MarkSurviveLoads(); }

CAROM_DECLARE(Curtain, d) {
  d.Required("_curtain", &Curtain::_curtain)
      .Field("_duration", &Curtain::_duration)
      .Field("OnBlackouted", &Curtain::OnBlackouted)
      .Field("OnHighLingted", &Curtain::OnHighLingted)
      .Operation("Blackout", &Curtain::Blackout)
      .Operation("Higlinghting", &Curtain::Higlinghting)
      .Operation("ImmidiatelliHighlighting", &Curtain::ImmidiatelliHighlighting);
}

CAROM_DECLARE(DontDestroy, d) { (void)d; }
