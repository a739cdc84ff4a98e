/*
 * Shows an upgrade's next level and price until the maximum is reported, then locks itself in that
 * state.
 */
#include "economy/UpgradeButton.h"

#include "core/registry/Declare.h"
#include "core/ui/Text.h"
#include "shop/CustomButton.h"

void UpgradeButton::SetNewParams(const std::string& level, int newCost) {
  // Later calls are ignored, so a locked button cannot show a price again; only SetColor still
  // acts.
  if (_isLastUpgrade) return;
  if (level == kMaxLevel) {
    _customButton->SetEnabled(false);
    _pricePanel->SetActive(false);
    _isLastUpgrade = true;
  } else {
    _price->SetText(std::to_string(newCost));
  }
  _levelText->SetText(level);
}

void UpgradeButton::SetColor(Colour color) { _price->Color = color; }

CustomButton* UpgradeButton::Press() const { return _customButton.Get(); }

CAROM_DECLARE(UpgradeButton, d) {
  d.Required("_levelText", &UpgradeButton::_levelText)
      .Required("_price", &UpgradeButton::_price)
      .Required("_pricePanel", &UpgradeButton::_pricePanel)
      .Field("_customButton", &UpgradeButton::_customButton);
}
