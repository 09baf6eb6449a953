#pragma once

// The vocabulary of the player's interaction with the world, in one include.
#include "Script/Interactions/IInteractionOptionProvider.h"
#include "Script/Interactions/InteractInputType.h"
#include "Script/Interactions/InteractionContext.h"
#include "Script/Interactions/InteractionOption.h"
