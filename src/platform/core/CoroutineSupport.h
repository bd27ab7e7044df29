#pragma once
// The coroutine library types under one name. The browser build's standard library (LLVM 14's
// libc++) still keeps them in <experimental/coroutine>; every other toolchain has <coroutine>.

#if __has_include(<coroutine>)
#include <coroutine>
namespace tv::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace tv::coro
#else
#include <experimental/coroutine>
namespace tv::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tv::coro
#endif
