#pragma once
// The equip pop-up lives with its base (the halo pop-up shared with the unlock preview).
#include "game/wardrobe/costume_choice_halo_popup.h"
