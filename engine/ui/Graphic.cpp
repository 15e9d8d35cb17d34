/*
 * Fetches the object's RectTransform through RectTransform::Of, at Awake and again on every
 * request.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& UiBehaviour::rectTransform() { return RectTransform::Of(gameObject()); }

void UiBehaviour::Awake() { RectTransform::Of(gameObject()); }

}  // namespace engine
