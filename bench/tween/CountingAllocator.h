#pragma once
// Heap allocations made by this executable so far (its operator new counts them).

namespace mb {
long long GetAllocationCount();
}
