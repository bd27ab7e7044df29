/*
 * Filters a signal one sample at a time, keeping the last two inputs and outputs as its memory.
 * The constructor calls Set for the first coefficients, and Set may run again between calls to
 * Process. One object serves one signal, fed in order.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

// Second-order filter (RBJ cookbook). Coefficients may be changed every sample for sweeps.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad(Kind aKind, double aFrequency, double aQ, double aSampleRate)
        : pKind(aKind), pSampleRate(aSampleRate) {
        Set(aFrequency, aQ);
    }

    void Set(double aFrequency, double aQ) {
        // Stays below half the sample rate, where sin(w) falls to zero and the filter degenerates:
        // at 48000 Hz the ceiling is 21600 Hz.
        const double f = std::clamp(aFrequency, 10.0, pSampleRate * 0.45);
        const double w = 2.0 * std::numbers::pi * f / pSampleRate;
        const double alpha = std::sin(w) / (2.0 * aQ);
        const double c = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (pKind) {
            case Kind::LowPass:
                b0 = (1 - c) / 2;
                b1 = 1 - c;
                b2 = (1 - c) / 2;
                break;
            case Kind::HighPass:
                b0 = (1 + c) / 2;
                b1 = -(1 + c);
                b2 = (1 + c) / 2;
                break;
            case Kind::BandPass:
                b0 = alpha;
                b1 = 0;
                b2 = -alpha;
                break;
        }
        const double a0 = 1 + alpha;
        pB0 = b0 / a0;
        pB1 = b1 / a0;
        pB2 = b2 / a0;
        pA1 = -2 * c / a0;
        pA2 = (1 - alpha) / a0;
    }

    float Process(float aIn) {
        // The history survives Set, so a sweep carries on without a restart.
        const double y = pB0 * aIn + pB1 * pX1 + pB2 * pX2 - pA1 * pY1 - pA2 * pY2;
        pX2 = pX1;
        pX1 = aIn;
        pY2 = pY1;
        pY1 = y;
        return static_cast<float>(y);
    }

private:
    Kind pKind;
    double pSampleRate;
    double pB0 = 0, pB1 = 0, pB2 = 0, pA1 = 0, pA2 = 0;
    double pX1 = 0, pX2 = 0, pY1 = 0, pY2 = 0;
};
