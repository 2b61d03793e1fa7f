#pragma once

namespace velmoria {

class KeyValueStore;

// Writes a few weeks of sample diary records ending today, a draft among them, so that the
// screens that show records have something to show.
void seedSampleRecords(KeyValueStore& store);

}  // namespace velmoria
