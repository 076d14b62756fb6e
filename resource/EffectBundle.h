#pragma once

#include "engine/records/ProcessWide.h"
#include "platform/fx/Effect.h"
#include "platform/fx/EffectPool.h"
#include "resource/FileObjectBundle.h"

#include <string>

namespace trelis {

// Effects compiled from ".fx" files on the current device, all into the
// bundle's one effect pool, so parameters the files declare shared have one
// value for every effect. The pool exists from onDeviceCreated to
// onDeviceDeleted; effects are told when the device is lost and reset.
class EffectBundle : public FileObjectBundle<fx::Effect>, public ProcessWide<EffectBundle> {
public:
    explicit EffectBundle(std::string directory);
    ~EffectBundle() override;

    // Creates the pool (a failure leaves it null and effects are compiled
    // without one), then compiles every entry again.
    void onDeviceCreated() override;
    // OnResetDevice on every effect.
    void onDeviceRestored() override;
    // OnLostDevice on every effect.
    void onDeviceInvalidated() override;
    // Releases every effect, then the pool.
    void onDeviceDeleted() override;

    // The pool, or none outside the device's life.
    fx::EffectPool* pool() const noexcept { return pool_; }

protected:
    // Compiles the file into the pool. Compiler messages (warnings too) go on
    // "error" after "failed to compile effect '<name>'"; a failed compile then
    // writes that text alone and raises it, naming the file it looked for when
    // there is none: "failed to compile effect '<name>': no file <path>".
    fx::Effect* loadObject(const std::string& name) override;

private:
    void releasePool() noexcept;

    fx::EffectPool* pool_ = nullptr;
};

} // namespace trelis
