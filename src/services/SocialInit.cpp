/*
 * Sends each activation through one method, which reports at once when the client is ready and
 * otherwise initialises it and reports from the callback.
 */
#include "services/SocialInit.h"

#include "core/input/Application.h"
#include "core/registry/Declare.h"
#include "core/services/Social.h"

CAROM_DECLARE(SocialInit, ) {}

void SocialInit::HandleCreate() {
  Object()->MarkSurviveLoads();
  Activate();
  _onPause = Application::OnApplicationPause.Subscribe(this, &SocialInit::OnApplicationPause);
}

void SocialInit::OnApplicationPause(bool pauseStatus) {
  // A false status means the application has resumed.
  if (!pauseStatus) Activate();
}

void SocialInit::Activate() {
  if (Social::IsInitialized())
    Social::ActivateApp();
  else
    Social::Init([] { Social::ActivateApp(); });
}
