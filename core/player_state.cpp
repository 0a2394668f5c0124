/*
 * Defines the one shared PlayerState record, starting from its member defaults.
 */
#include "core/player_state.h"

PlayerStateFields PlayerState;
