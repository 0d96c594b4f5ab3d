#include "services/NativeShareController.h"

NativeShareController* NativeShareController::_Instance = nullptr;

NativeShareController::~NativeShareController() {
    if (_Instance == this) _Instance = nullptr;
}

void NativeShareController::Start() {
    _Instance = this;
}
