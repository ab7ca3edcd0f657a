#pragma once

#include "framework/SingletonComponent.h"

namespace Veltrasko {

// Base of the analytics manager: a singleton component like every other manager, found in the
// scene on first use, registered at creation, kept across scene loads while dontDestroyOnLoad
// is set, with the same warnings when there is none or a second one.
template <class T>
class AnalyticsBase : public SingletonComponent<T> {};

}  // namespace Veltrasko
