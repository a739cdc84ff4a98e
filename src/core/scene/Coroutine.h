#pragma once
// The coroutine support types under one name: libc++ 13 (the browser build's library) still has
// them only in <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace co_support = std;
#else
#include <experimental/coroutine>
namespace co_support = std::experimental;
#endif
