/*
 * Moves the camera rig over the ground from touch, mouse and glide input, and corrects its
 * position against the scene's bound. LateUpdate advances a glide first, then reads the touches,
 * then pans, coasts and zooms. Screen points become ground points through GroundPointAt, whose
 * lastPosition is the shared fallback when a ray misses. ClampCamera works the other way,
 * projecting the bound's corners to pixels and shifting the rig by the excess; maxDrag carries the
 * news of a large correction back to the next pan.
 */
#include "game/camera/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics.h"
#include "engine/world/VirtualCamera.h"
#include "game/camera/CameraBoundScript.h"

namespace gushwell {
namespace {

// Keeps the direction and cuts the length: (3, 0, 4) with a limit of 2 has length 5 and becomes
// (1.2, 0, 1.6).
glm::vec3 ShortenedTo(const glm::vec3& v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

bool Ended(const gw::Touch& touch) {
    return touch.phase == gw::TouchPhase::Ended || touch.phase == gw::TouchPhase::Canceled;
}

}  // namespace

void CameraManager::Start() { basePos = transform().position(); }

// The rig stands back from the point it looks at by the two centre distances: with 50 for both, a
// position of (120, 0, 80) gives a target x of 70 and z of 30.
void CameraManager::MoveCameraTo(const glm::vec3& position) {
    targetPos = {position.x - camCenterDistance_X, transform().position().y, position.z - camCenterDistance_Z};
    StartGlide();
}

void CameraManager::MoveCameraToBase() {
    targetPos = basePos;
    StartGlide();
}

void CameraManager::StartGlide() {
    // The glide ends where the bound lets the view rest nearest the target,
    // so that the bound applied at its end does not jump the view back. A
    // correction may take a few steps to settle.
    const glm::vec3 here = transform().position();
    const bool wasMaxDrag = maxDrag;
    // The rig itself is moved as a probe, since ClampCamera works on the live transform. Position
    // and maxDrag are put back below, because the trial may set maxDrag without any drag.
    transform().SetPosition(targetPos);
    for (int i = 0; i < 16; ++i) {
        const glm::vec3 before = transform().position();
        ClampCamera();
        if (glm::distance(before, transform().position()) < 1e-4f) break;
    }
    glideEnd_ = transform().position();
    transform().SetPosition(here);
    maxDrag = wasMaxDrag;
    _isMovingCamera = true;
}

// The touch state is refreshed before the UI test, while panning, inertia and zoom come after it.
// A glide goes on even with the pointer over the UI.
void CameraManager::LateUpdate() {
    const float dt = static_cast<float>(gw::Time::deltaTime());
    MoveCameraToTarget(dt);
    // A release counts wherever it happens, over the UI too, so the next
    // touch takes a new grab point instead of panning by the gap.
    RefreshTouchValues();
    if (_touchCountChanged) startDragPoint = GetTouchPosition();
    if (!_canPan) EndGesture();
    if (gw::Ui::IsPointerOverUI()) return;

    if (_canPan) UpdatePan();
    if (!isPanningScene) UpdatePanInertia(dt);
    UpdateSceneZoom(dt);
}

// A hit also overwrites lastPosition, so after a miss the caller gets the last ground point found
// for any touch or the mouse.
glm::vec3 CameraManager::GroundPointAt(const glm::vec2& screen) {
    auto* camera = sceneCamera.Get();
    if (!camera) return lastPosition;
    static const uint32_t ground = gw::Layers::Mask({"Ground"});
    if (auto hit = gw::Physics::Raycast(camera->ScreenPointToRay(screen), kGroundRayLength, ground))
        lastPosition = hit->point;
    return lastPosition;
}

glm::vec3 CameraManager::GetTouchPosition() {
    // On a touch screen the finger drives the pointer.
    const glm::vec2 screen = gw::Input::touchCount() > 0 ? gw::Input::GetTouch(0).position : gw::Input::mousePosition();
    return GroundPointAt(screen);
}

glm::vec3 CameraManager::GetPosition(int touchIndex) {
    if (touchIndex < 0 || touchIndex >= gw::Input::touchCount()) return lastPosition;
    return GroundPointAt(gw::Input::GetTouch(touchIndex).position);
}

void CameraManager::RefreshTouchValues() {
    _touchCountChanged = false;
    int count = 0;
    if (gw::Input::touchCount() > 0) {
        // Lifting touch 0 counts as a full release even if another finger stays down. The next
        // frame then compares 1 with a previous count of 0, reports a change, and the remaining
        // finger takes a new grab point.
        if (Ended(gw::Input::GetTouch(0))) {
            count = 0;
            maxDrag = false;
        } else {
            count = gw::Input::touchCount();
            _touchCountChanged = count != _previousTouchCount;
        }
    } else {
        count = gw::Input::GetMouseButtonDown(0) || gw::Input::GetMouseButton(0) ? 1 : 0;
        if (gw::Input::GetMouseButtonUp(0)) maxDrag = false;
        _touchCountChanged = count != 0 && count != _previousTouchCount;
    }
    _canPan = count > 0;
    _previousTouchCount = count;
}

void CameraManager::EndGesture() {
    isPanningScene = false;
    isDragCam = false;
    // While a finger is still down the pinch stays marked as started, which keeps that finger from
    // starting a drag in UpdatePan.
    if (gw::Input::touchCount() == 0) _isZoomingStarted = false;
}

void CameraManager::UpdatePan() {
    const glm::vec3 p = GetTouchPosition();
    if (_touchCountChanged) {
        previousDragPoint = p;
        maxDrag = false;
    }
    if (!isDragCam) {
        if (glm::distance(startDragPoint, p) >= kDragThreshold && !_isZoomingStarted) {
            // The grab point is taken again as the threshold is passed, so the view does not jump
            // by the distance already moved.
            previousDragPoint = p;
            isDragCam = true;
        }
        if (!isDragCam) return;
    }
    // The grab point stays fixed during the drag, because moving the rig by the gap brings the
    // grabbed ground back under the finger. Grabbed at x 10 with the finger now over x 9, the rig
    // moves by 1 and the next gap on flat ground is 0, so holding still also clears the inertia.
    glm::vec3 delta = previousDragPoint - p;
    isPanningScene = true;
    if (maxDrag) delta = ShortenedTo(delta, kMaxDragStep);
    MoveRig({delta.x, 0, delta.z});
    ClampCamera();
    _panVelocity = ShortenedTo(delta, kMaxInertiaStep);
}

void CameraManager::UpdatePanInertia(float dt) {
    if (glm::length(_panVelocity) < kInertiaStop) _panVelocity = glm::vec3(0.0f);
    if (_panVelocity == glm::vec3(0.0f)) return;
    // The velocity is a step per frame, not per second, and only its decay depends on dt. From the
    // largest step of 0.2 at 60 frames a second it falls below the stop value of 0.05 after about
    // 83 frames.
    _panVelocity *= 1.0f - std::clamp(dt, 0.0f, 1.0f);
    MoveRig({_panVelocity.x, 0, _panVelocity.z});
    ClampCamera();
}

void CameraManager::UpdateSceneZoom(float dt) {
    auto* lens = cam.Get();
    if (!lens) return;
    float s = lens->orthographicSize();
    const float w = gw::Input::mouseScrollDelta();
    if (w != 0) {
        isDragCam = false;
        s -= w;
    }
    const int touches = gw::Input::touchCount();
    if (touches == 0) _isZoomingStarted = false;
    if (touches == 2) {
        isDragCam = false;
        _touchPoint1 = GetPosition(0);
        _touchPoint2 = GetPosition(1);
        if (!_isZoomingStarted) {
            _isZoomingStarted = true;
            // The starting distance is kept for the whole pinch. Each frame corrects the current
            // size by what is left of the gap, so spreading the fingers from 4 to 6 ground units
            // takes 2 off the size when the quotient is 1.
            _previousPinchDistance = glm::distance(_touchPoint1, _touchPoint2);
        }
    }
    if (_isZoomingStarted) {
        // The whole-number quotient of width by height, at least 1 so that a
        // portrait screen zooms instead of dividing by zero.
        const int q = std::max(1, gw::Screen::width() / gw::Screen::height());
        s = lens->orthographicSize() +
            (_previousPinchDistance - glm::distance(_touchPoint1, _touchPoint2)) / static_cast<float>(q);
    }
    s = std::clamp(s - w, _minZoomFactor, _maxZoomFactor);
    // Soft end stop: with limits 5 and 15 the size may reach either, then eases back to 5.5 or
    // 14.5. At size 5 and a dt of 0.016 the step is 0.16 and the size becomes 5.08. The cap at 1
    // keeps a long frame from overshooting.
    const float step = std::min(10.0f * dt, 1.0f);
    const float low = _minZoomFactor + _clampZoomOffset;
    const float high = _maxZoomFactor - _clampZoomOffset;
    if (s < low)
        s += (low - s) * step;
    else if (s > high)
        s += (high - s) * step;
    // The starting _oldZoom of -1 lets the first pass through, so the camera takes the lens size.
    // The camera must have the new size before ClampCamera, which projects through it.
    if (s != _oldZoom) {
        lens->SetOrthographicSize(s);
        if (auto* camera = sceneCamera.Get()) camera->SetOrthographicSize(lens->orthographicSize());
        ClampCamera();
        _oldZoom = s;
    }
}

void CameraManager::MoveRig(const glm::vec3& delta) { transform().SetPosition(transform().position() + delta); }

// Does nothing unless the bound, camera and lens are all present. One call need not remove the
// whole excess, which is why StartGlide repeats it.
void CameraManager::ClampCamera() {
    auto* bounds = CameraBoundScript::instance.Get();
    auto* camera = sceneCamera.Get();
    auto* lens = cam.Get();
    if (!bounds || !camera || !lens) return;
    const float width = static_cast<float>(gw::Screen::width());
    const float height = static_cast<float>(gw::Screen::height());
    // Scales pixels to rig units: at size 10 and height 1000, k is 0.01, so 150 pixels across give
    // 1.5 units before the rig's own transform. A step longer than 1 sets maxDrag, which limits
    // the next drag steps.
    const float k = lens->orthographicSize() / height;
    auto sideways = [&](float pixels) {
        const glm::vec3 step = transform().TransformVector(glm::vec3(k * pixels, 0, 0));
        MoveRig(step);
        if (glm::length(step) > 1) maxDrag = true;
    };
    // Up and down the screen is along the ground's diagonal, where the rig looks.
    auto along = [&](float d) {
        const glm::vec3 step(d, 0, d);
        MoveRig(step);
        if (glm::length(step) > 1) maxDrag = true;
    };
    glm::vec3 tl = camera->WorldToScreenPoint(bounds->CameraClampTopLeftPosition);
    glm::vec3 br = camera->WorldToScreenPoint(bounds->CameraClampBottomRightPosition);
    // Where the view is wider or taller than the bound, it cannot stay inside:
    // the bound stays inside the view instead, so that no zoom or drag takes
    // the field's edge past the edge of the screen.
    const bool containAcross = br.x - tl.x <= width, containAlong = tl.y - br.y <= height;
    if (containAcross || containAlong) {
        const glm::vec3 origin = transform().position();
        const glm::vec3 right = camera->WorldToScreenPoint(origin + transform().TransformVector(glm::vec3(1, 0, 0))) -
                                camera->WorldToScreenPoint(origin);
        const glm::vec3 ahead = camera->WorldToScreenPoint(origin + glm::vec3(1, 0, 1)) - camera->WorldToScreenPoint(origin);
        // Moving the rig shifts what it sees the other way, by these many pixels a unit.
        const float shiftX = containAcross ? std::min(tl.x, 0.0f) + std::max(br.x - width, 0.0f) : 0.0f;
        // At most one end sticks out when the bound fits. With width 1000, tl.x at -30 and br.x at
        // 800, the shift is -30; at 50 pixels a unit the rig moves by -0.6 and the bound lands on
        // 0 to 830.
        if (shiftX != 0 && right.x != 0) MoveRig(transform().TransformVector(glm::vec3(shiftX / right.x, 0, 0)));
        const float shiftY = containAlong ? std::max(tl.y - height, 0.0f) + std::min(br.y, 0.0f) : 0.0f;
        if (shiftY != 0 && ahead.y != 0) MoveRig(glm::vec3(shiftY / ahead.y, 0, shiftY / ahead.y));
        // The corners have moved on the screen with the rig, so the remaining axis needs them
        // projected again.
        tl = camera->WorldToScreenPoint(bounds->CameraClampTopLeftPosition);
        br = camera->WorldToScreenPoint(bounds->CameraClampBottomRightPosition);
    }
    if (!containAcross) {
        // A left corner right of the screen's left edge means the view shows ground beyond the
        // bound, so the rig moves right; the other edges work alike. The sideways step takes
        // pixels, while the along step takes values already scaled by k.
        if (tl.x > 0) sideways(tl.x);
        if (br.x < width) sideways(br.x - width);
    }
    if (!containAlong) {
        if (tl.y < height) along(k * (tl.y - height));
        if (br.y > 0) along(k * br.y);
    }
    if (const auto& area = bounds->centreArea) {
        const gw::Ray ray = camera->ScreenPointToRay(glm::vec2(width / 2, height / 2));
        if (ray.direction.y < 0) {
            // Follows the centre ray down to height 0: from a height of 40 with a direction y of
            // -0.8 that is 50 along the ray. Running last, this correction wins over the edge
            // corrections above.
            const glm::vec3 c = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
            const glm::vec2 inside = glm::clamp(glm::vec2(c.x, c.z), area->min(), area->max());
            MoveRig({inside.x - c.x, 0, inside.y - c.z});
        }
    }
}

void CameraManager::MoveCameraToTarget(float dt) {
    if (!_isMovingCamera) return;
    const glm::vec3 here = transform().position();
    const float distance = glm::distance(here, glideEnd_);
    // With speed 5 the glide runs at 10 beyond 7 units, at 5 down to 2 units and at 2.5 for the
    // rest.
    _speed = distance > 7 ? 2 * speed : distance > 2 ? speed : 0.5f * speed;
    const float stepLength = _speed * dt;
    // A step that would reach or pass the end lands exactly on it, which also avoids dividing by a
    // zero distance.
    const glm::vec3 next = distance <= stepLength || distance <= 0 ? glideEnd_
                                                                   : here + (glideEnd_ - here) * (stepLength / distance);
    transform().SetPosition(next);
    if (glm::distance(next, glideEnd_) >= 0.1f && !isPanningScene) return;
    // The glide has arrived (or a pan takes over); then the bound applies again.
    _isMovingCamera = false;
    ClampCamera();
}

}  // namespace gushwell
