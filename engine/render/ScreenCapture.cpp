/*
 * Answers a request for the screen from one process-wide source, or from the UI's renderer when
 * that source is empty.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace engine::ScreenCapture {

namespace {
// Created on first use, whichever function comes first.
Source& Slot() {
  static Source source;
  return source;
}
}  // namespace

void SetSource(Source source) { Slot() = std::move(source); }

PixelImage Take() {
  if (Slot()) return Slot()();
  UiSystem* ui = UiSystem::Find();
  Renderer* renderer = ui ? ui->renderer() : nullptr;
  return renderer ? renderer->ReadPixels() : PixelImage{};
}

}  // namespace engine::ScreenCapture
