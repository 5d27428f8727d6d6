/*
 * Forwards lifecycle calls to Parent; only FixedUpdate checks activity here, as no Run method of
 * Component guards it.
 */
#include "engine/BehaviourProxy.h"

namespace App {

void BehaviourProxy::FixedUpdate() {
    if (Parent && isActiveAndEnabled()) Parent->FixedUpdate();
}

void BehaviourProxy::Awake() {
    if (Parent) Parent->Awake();
}

void BehaviourProxy::Start() {
    if (Parent) Parent->Start();
}

void BehaviourProxy::Update() {
    if (Parent) Parent->Update();
}

}  // namespace App
