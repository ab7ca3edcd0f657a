#pragma once

#include "framework/SingletonComponent.h"

namespace Veltrasko {

// Base of the advertisement managers: one registered component per T, reached through
// T::Instance(), found in the scene the first time it is asked for before its creation step ran,
// with a warning and nullptr while there is none. T is the derived manager class
// (class VtrAdsManager : public AdsBase<VtrAdsManager>). Main thread only.
template <class T>
class AdsBase : public SingletonComponent<T> {};

}  // namespace Veltrasko
