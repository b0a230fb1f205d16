#pragma once
// The organizer's features, in the order they are created and started.

#include "app/feature.h"

#include <memory>
#include <vector>

using FeatureList = std::vector<std::unique_ptr<Feature>>;

FeatureList makeFeatures();
