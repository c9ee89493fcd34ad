#pragma once

// Every action and easing wrapper.
#include "engine/2d/actions/ActionEase.h"
#include "engine/2d/actions/ActionInstant.h"
#include "engine/2d/actions/ActionInterval.h"
#include "engine/2d/actions/Animate.h"
#include "engine/2d/actions/ColorActions.h"
#include "engine/2d/actions/Easing.h"
#include "engine/2d/actions/FlipActions.h"
#include "engine/2d/actions/MoveActions.h"
#include "engine/2d/actions/PercentageTarget.h"
#include "engine/2d/actions/ProgressActions.h"
#include "engine/2d/actions/Repeat.h"
#include "engine/2d/actions/Sequence.h"
#include "engine/2d/actions/Spawn.h"
#include "engine/2d/actions/Speed.h"
#include "engine/2d/actions/TransformActions.h"
