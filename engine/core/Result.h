#pragma once
// A value or an error message, for operations that meet the outside world (content files, the
// store). Callers must look at it.
//
//   Result<Catalogue> loaded = LoadCatalogue(path);
//   if (!loaded) { Log::Error(loaded.error()); return; }
//   Use(*loaded);

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Assert.h"

namespace hs {

struct Error {
  std::string message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Error error) : error_(std::move(error.message)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

  T& value() {
    HS_ASSERT(ok(), "Result has no value");
    return *value_;
  }
  const T& value() const {
    HS_ASSERT(ok(), "Result has no value");
    return *value_;
  }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

 private:
  std::optional<T> value_;
  std::string error_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : failed_(true), error_(std::move(error.message)) {}
  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

 private:
  bool failed_ = false;
  std::string error_;
};

}  // namespace hs
