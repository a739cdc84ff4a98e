#pragma once
#include <string>

#include "core/math/Colour.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class CustomButton;
class Text;

// One upgrade's button on the upgrade panel: the level on offer and its price, or "MAX." once the
// table has no further level, after which it is switched off and never changes again.
class UpgradeButton : public Component {
  CAROM_COMPONENT(UpgradeButton)
 public:
  static constexpr const char* kMaxLevel = "MAX.";

  // Offers `level` at `newCost`; "MAX." switches the press off and hides the price for good.
  void SetNewParams(const std::string& level, int newCost);
  void SetColor(Colour color);

  bool IsLastUpgrade() const { return _isLastUpgrade; }
  CustomButton* Press() const;

 private:
  // Scene fields.
  Ref<Text> _levelText;
  Ref<Text> _price;
  Ref<SceneObject> _pricePanel;
  Ref<CustomButton> _customButton;

  bool _isLastUpgrade = false;
};
