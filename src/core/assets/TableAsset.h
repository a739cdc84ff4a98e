#pragma once
#include <memory>
#include <string>

template <class T>
struct Declarer;

// Base of the game's table assets (level rows, rewards, skin catalogues...). Each asset file under
// assets/tables/ is loaded once into one shared instance; every scene, template and component that
// names it holds that same instance, so run-time state kept on an asset is shared by all holders.
// Fields are declared with CAROM_DECLARE like a component's.
class TableAsset {
 public:
  virtual ~TableAsset() = default;
  virtual const char* TypeName() const = 0;
  // The asset's name: its file path under assets/tables/ without ".json" ("skins/Skins").
  const std::string& AssetName() const { return _assetName; }

 private:
  friend class TableLibrary;
  std::string _assetName;
};

// A field holding a table asset.
template <class T>
using TableRef = std::shared_ptr<T>;

// Declares a table asset's type name; put it first in the class body.
#define CAROM_TABLE_ASSET(Type)                                       \
 public:                                                              \
  static constexpr const char* StaticTypeName() { return #Type; }     \
  const char* TypeName() const override { return #Type; }             \
  template <class>                                                    \
  friend struct ::Declarer;                                           \
                                                                      \
 private:
