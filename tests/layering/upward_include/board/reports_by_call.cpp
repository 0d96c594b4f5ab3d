#include "board/BoardController.h"
#include "menus/ButtonController.h"
#include "services/instance.h"
