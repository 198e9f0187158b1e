/*
 * Keeps foreign clusters in a realloc-grown array, doubling from 64 entries, which is why the
 * deleter calls std::free.
 */
#include "core/engine/unicode_run.h"

#include <cstdlib>

namespace zanfo {

void ForeignClusters::FreeDeleter::operator()(Cluster* clusters) const noexcept { std::free(clusters); }

bool ForeignClusters::Add(Cluster cluster) noexcept {
  if (size_ == capacity_) {
    const std::size_t capacity = capacity_ == 0 ? 64 : capacity_ * 2;
    void* grown = std::realloc(clusters_.get(), capacity * sizeof(Cluster));
    // The old block and its entries stay owned and intact.
    if (grown == nullptr) return false;
    // realloc has already disposed of the old block; reset alone would free it again.
    static_cast<void>(clusters_.release());
    clusters_.reset(static_cast<Cluster*>(grown));
    capacity_ = capacity;
  }
  clusters_.get()[size_++] = cluster;
  return true;
}

}  // namespace zanfo
