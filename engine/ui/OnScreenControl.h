#pragma once
// A UI widget that acts as a control of a virtual input device: it writes values to the control its path
// names ("<Gamepad>/buttonSouth"), and the input map's ordinary bindings read them.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class OnScreenControl : public Component {
public:
    /// The control this widget drives; a derived widget may keep the path in a field of its own.
    virtual std::string controlPathInternal() const { return _controlPath; }
    virtual void SetControlPathInternal(std::string path) { _controlPath = std::move(path); }

    /// Writes through the current input system (applied at its next update). A bad path or a value of the
    /// wrong kind logs one error per widget, naming the path.
    void SendValueToControl(float value);
    void SendValueToControl(Vector2 value);
    /// The control's rest value (0 or (0, 0)) if this widget has written it.
    void SentDefaultValueToControl();

    /// Releasing a held control when the widget goes away, so an action does not stay pressed.
    void OnDisable() override;

protected:
    void DescribeControl(FieldVisitor& v) { v.Field("m_ControlPath", _controlPath); }

private:
    void Report(const std::string& error);

    std::string _controlPath;
    enum class Sent { Nothing, Float, Vector2 } _sent = Sent::Nothing;
    bool _reported = false;
};

}  // namespace engine
