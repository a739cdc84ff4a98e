#include "core/registry/Declare.h"
#include "services/PoolManager.h"
#include "services/PoolObject.h"

namespace {
// Copies a pool makes at its start; the busiest shipped pool holds 30.
constexpr int kMaxPoolStartCount = 1000;
}  // namespace

// The object pool predates scene files; its pools are set here so scenes can list them.
CAROM_DECLARE(PoolManager, d) {
  d.Record<Pool>("Pool", [](TypeBuilder<Pool>& p) {
     p.Field("Name", &Pool::Name).Count("StartCount", &Pool::StartCount, kMaxPoolStartCount).Field("PoolObject", &Pool::PoolObject);
   })
      .Field("_pools", &PoolManager::_pools);
}

// A pooled copy's name and manager are given by its pool when the copy is made.
CAROM_DECLARE(PoolObject, ) {}
