// RecordStore: one value-initialised record per type, made on first use and owned by the store.
//
// Lets each stage of the builder or solver keep its own data record, declared in its own
// header, with the one object of a case or model without that object's header naming it.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace nemba {

class RecordStore {
public:
  // The record of type T, made on first use.
  template <typename T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    auto made = std::make_shared<T>();
    T& result = *made;
    records_.push_back(Entry{std::type_index(typeid(T)), std::move(made)});
    return result;
  }
  // The record of type T, or null when none was made.
  template <typename T>
  T* Find() {
    return static_cast<T*>(FindEntry(std::type_index(typeid(T))));
  }
  template <typename T>
  const T* Find() const {
    return static_cast<const T*>(FindEntry(std::type_index(typeid(T))));
  }
  // Drops every record.
  void Clear() { records_.clear(); }

private:
  struct Entry {
    std::type_index type;
    std::shared_ptr<void> data;
  };
  void* FindEntry(std::type_index type) const {
    for (const Entry& entry : records_) {
      if (entry.type == type) return entry.data.get();
    }
    return nullptr;
  }
  std::vector<Entry> records_;
};

}  // namespace nemba
