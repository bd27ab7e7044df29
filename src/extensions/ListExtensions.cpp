#include "extensions/ListExtensions.h"

#include "platform/core/Random.h"

int ListExtensions::NextBelow(int n)
{
    return tv::Random::Range(0, n);
}
