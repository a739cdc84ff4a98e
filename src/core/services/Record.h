#pragma once
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

class FieldVisitor;

// A plain record declares its fields once, in order, for conversion by field name:
//
//   struct StatsData {
//     int SpeedLevel = 0, BounceLevel = 0, HitPointLevel = 0;
//     void Fields(FieldVisitor& v) { v("SpeedLevel", SpeedLevel); v("BounceLevel", BounceLevel);
//                                    v("HitPointLevel", HitPointLevel); }
//   };
//
// Field types: int, float, bool, std::string, std::vector of those, nested records and
// std::vector of records.
template <class R>
concept FieldRecord = requires(R& r, FieldVisitor& v) { r.Fields(v); };

// A record seen without its type.
struct RecordRef {
  void* self = nullptr;
  void (*fields)(void* self, FieldVisitor& v) = nullptr;

  template <FieldRecord R>
  static RecordRef Of(R& record) {
    return {&record, [](void* s, FieldVisitor& v) { static_cast<R*>(s)->Fields(v); }};
  }
  void Fields(FieldVisitor& v) const { fields(self, v); }
};

// A std::vector of records seen without its type.
struct RecordListRef {
  void* list = nullptr;
  size_t (*size)(void* list) = nullptr;
  void (*resize)(void* list, size_t n) = nullptr;
  RecordRef (*at)(void* list, size_t i) = nullptr;

  template <FieldRecord R>
  static RecordListRef Of(std::vector<R>& records) {
    return {&records, [](void* l) { return static_cast<std::vector<R>*>(l)->size(); },
            [](void* l, size_t n) { static_cast<std::vector<R>*>(l)->resize(n); },
            [](void* l, size_t i) { return RecordRef::Of((*static_cast<std::vector<R>*>(l))[i]); }};
  }
};

// Walks a record's fields; the JSON reader and writer are visitors.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  template <class T>
  void operator()(const char* name, T& value) {
    if constexpr (FieldRecord<T>) {
      VisitRecord(name, RecordRef::Of(value));
    } else if constexpr (IsRecordList<T>::value) {
      VisitRecordList(name, RecordListRef::Of(value));
    } else {
      Visit(name, value);
    }
  }

  virtual void Visit(const char* name, int& value) = 0;
  virtual void Visit(const char* name, float& value) = 0;
  virtual void Visit(const char* name, bool& value) = 0;
  virtual void Visit(const char* name, std::string& value) = 0;
  virtual void Visit(const char* name, std::vector<int>& value) = 0;
  virtual void Visit(const char* name, std::vector<float>& value) = 0;
  virtual void Visit(const char* name, std::vector<bool>& value) = 0;
  virtual void Visit(const char* name, std::vector<std::string>& value) = 0;
  virtual void VisitRecord(const char* name, RecordRef record) = 0;
  virtual void VisitRecordList(const char* name, RecordListRef list) = 0;

 private:
  template <class T>
  struct IsRecordList : std::false_type {};
  template <FieldRecord R>
  struct IsRecordList<std::vector<R>> : std::true_type {};
};
