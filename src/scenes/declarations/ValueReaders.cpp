#include <memory>
#include <string>
#include <unordered_map>

#include "core/audio/Audio.h"
#include "core/math/Vec2.h"
#include "core/registry/FieldReaders.h"
#include "core/render/Material.h"
#include "core/render/Picture.h"

namespace {
float Coordinate(const DataValue& v, const char* which) {
  try {
    return static_cast<float>(field_detail::Number(v));
  } catch (const FieldError& e) {
    throw e.Within(which);
  }
}

// [x, y] or {"x": .., "y": ..}
Vec2 ReadVec2(const DataValue& v, ReadContext&) {
  if (v.IsList() && v.Size() == 2) return {Coordinate(v[0], "[0]"), Coordinate(v[1], "[1]")};
  if (v.IsRecord() && v.Size() == 2 && v.Find("x") && v.Find("y"))
    return {Coordinate(*v.Find("x"), ".x"), Coordinate(*v.Find("y"), ".y")};
  field_detail::Mismatch("[x, y] or {\"x\": .., \"y\": ..}", v);
}

// A picture by name (assets/pictures/<name>.png or a built-in), null for none.
const Picture* ReadPicture(const DataValue& v, ReadContext&) {
  if (v.IsNull()) return nullptr;
  if (!v.IsString()) field_detail::Mismatch("a picture name", v);
  try {
    return Picture::Get(v.AsString());
  } catch (const std::exception& e) {
    throw FieldError(e.what(), v);
  }
}

// A sound by name (assets/sounds/<name>.json) or a music track (assets/sounds/music/<name>.json),
// null for none.
template <class T, const T* (*Get)(const std::string&)>
const T* ReadAudio(const DataValue& v, ReadContext&) {
  if (v.IsNull()) return nullptr;
  if (!v.IsString()) field_detail::Mismatch("a sound name", v);
  try {
    return Get(v.AsString());
  } catch (const std::exception& e) {
    throw FieldError(e.what(), "", v.Line());
  }
}

// A colour (the material's Color) or a record {"Color", "Emission", "Name"}; each value makes a
// material of its own, shared by the copies of a template.
std::shared_ptr<Material> ReadMaterial(const DataValue& v, ReadContext& c) {
  if (v.IsNull()) return nullptr;
  auto material = std::make_shared<Material>();
  if (!v.IsRecord()) {
    FieldReader<Colour>::Read(material->Color, v, c);
    return material;
  }
  for (size_t i = 0; i < v.Size(); ++i) {
    const std::string& key = v.Key(i);
    try {
      if (key == "Color") FieldReader<Colour>::Read(material->Color, v[i], c);
      else if (key == "Emission") FieldReader<Colour>::Read(material->Emission, v[i], c);
      else if (key == "Name") FieldReader<std::string>::Read(material->Name, v[i], c);
      else throw FieldError("unknown material key \"" + key + "\" (keys: Color, Emission, Name)", v[i]);
    } catch (const FieldError& e) {
      throw e.Within("." + key);
    }
  }
  return material;
}

// {"name": "value", ...}
std::unordered_map<std::string, std::string> ReadNameMap(const DataValue& v, ReadContext& c) {
  if (!v.IsRecord()) field_detail::Mismatch("a record of names", v);
  std::unordered_map<std::string, std::string> out;
  for (size_t i = 0; i < v.Size(); ++i) {
    try {
      FieldReader<std::string>::Read(out[v.Key(i)], v[i], c);
    } catch (const FieldError& e) {
      throw e.Within("." + v.Key(i));
    }
  }
  return out;
}

// Registered at start-up like the declarations, so a field of one of these types reads in every
// program that links the scenes library.
[[maybe_unused]] const bool registered = [] {
  TypeRegistry::AddValueReader<Vec2>(ReadVec2);
  TypeRegistry::AddValueReader<const Picture*>(ReadPicture);
  TypeRegistry::AddValueReader<std::shared_ptr<Material>>(ReadMaterial);
  TypeRegistry::AddValueReader<const Sound*>(ReadAudio<Sound, Audio::GetSound>);
  TypeRegistry::AddValueReader<const MusicTrack*>(ReadAudio<MusicTrack, Audio::GetTrack>);
  TypeRegistry::AddValueReader<std::unordered_map<std::string, std::string>>(ReadNameMap);
  return true;
}();
}  // namespace
