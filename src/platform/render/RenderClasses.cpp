/*
 * Enters the class descriptor of each listed rendering component in ClassRegistry, through one
 * function that returns nothing and keeps no state of its own.
 */
#include "platform/render/RenderClasses.h"

#include "platform/core/ClassRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBehaviour.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/WindZone.h"

namespace tv {

void RegisterRenderClasses() {
    ClassRegistry::Register(Camera::StaticClass());
    ClassRegistry::Register(CameraBehaviour::StaticClass());
    ClassRegistry::Register(Light::StaticClass());
    ClassRegistry::Register(MeshFilter::StaticClass());
    ClassRegistry::Register(MeshRenderer::StaticClass());
    ClassRegistry::Register(ParticleSystem::StaticClass());
    ClassRegistry::Register(ParticleSystemRenderer::StaticClass());
    ClassRegistry::Register(Projector::StaticClass());
    // Renderer cannot be instantiated, because Collect is pure virtual; its entry is the
    // descriptor that declares the materials and receiveShadows fields.
    ClassRegistry::Register(Renderer::StaticClass());
    ClassRegistry::Register(TrailRenderer::StaticClass());
    ClassRegistry::Register(WindZone::StaticClass());
}

}  // namespace tv
