/*
 * Sets up a state with its clip's wrap mode, gives access to the clip's data and returns the state
 * to its stopped condition.
 */
#include "platform/animation/AnimationState.h"

namespace tv {

AnimationState::AnimationState(std::string name, const AnimationClip* clip)
    : wrapMode(clip ? clip->wrapMode() : WrapMode::Default), name_(std::move(name)), clip_(clip) {}

const ClipData& AnimationState::clip() const {
    // Shared by states without an asset, so that clip() can return a reference.
    static const ClipData empty;
    const AnimationClip* asset = clip_.get();
    return asset ? asset->data : empty;
}

void AnimationState::Reset() {
    enabled = false;
    time = 0.0f;
    weight = 0.0f;
    targetWeight_ = 0.0f;
    fadeSpeed_ = 0.0f;
    stopWhenFaded_ = false;
}

}  // namespace tv
