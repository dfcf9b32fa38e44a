#pragma once
// Whatever steers by the saved sensitivity. The settings hand it the usable
// value when they start and at every change; the touch input implements it.
class SteeringSensitivity {
public:
    virtual void setSensitivity(float val) = 0;

protected:
    ~SteeringSensitivity() = default;
};
