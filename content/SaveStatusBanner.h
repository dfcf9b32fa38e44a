#pragma once
// The save-status line across the top of a page (see flow/SaveStatusBanner.h).
#include "flow/SaveStatusBanner.h"
#include "platform/engine.h"

namespace content {

NewCarController::SaveStatusBanner& buildSaveStatusBanner(engine::World& world, engine::Object& parentObject);

}  // namespace content
