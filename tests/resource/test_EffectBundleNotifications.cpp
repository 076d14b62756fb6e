/*
 * Watches what the effect bundle itself does on device changes, with compiling replaced by a fake.
 * The derived bundle returns logging effects, and both write to one log, so compiles,
 * notifications and releases appear in a single sequence. Each compile line also says whether the
 * effect pool existed at that moment, which ties the pool's lifetime to the device's.
 */
#include "resource/EffectBundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// An effect that writes the device notifications it gets to a shared log.
class LoggingEffect final : public fx::Effect {
public:
    LoggingEffect(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}

    std::uint32_t AddRef() override { return ++references_; }
    // The line is logged and the remaining count copied to a local before the object may delete
    // itself, because no member can be read after that.
    std::uint32_t Release() override {
        log_.push_back("release " + name_);
        const std::uint32_t left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    gpu::HRESULT OnLostDevice() override {
        log_.push_back("lost " + name_);
        return gpu::D3D_OK;
    }
    gpu::HRESULT OnResetDevice() override {
        log_.push_back("reset " + name_);
        return gpu::D3D_OK;
    }

    // The rest of the interface is stubbed to report failure or null, as the bundle's device
    // handling tested here does not depend on it.
    gpu::HRESULT GetDevice(gpu::Device**) override { return gpu::E_NOTIMPL; }
    fx::D3DXHANDLE GetParameterByName(fx::D3DXHANDLE, const char*) override { return nullptr; }
    fx::D3DXHANDLE GetTechniqueByName(const char*) override { return nullptr; }
    gpu::HRESULT SetValue(fx::D3DXHANDLE, const void*, std::uint32_t) override {
        return gpu::E_NOTIMPL;
    }
    gpu::HRESULT GetValue(fx::D3DXHANDLE, void*, std::uint32_t) override { return gpu::E_NOTIMPL; }
    gpu::HRESULT FindNextValidTechnique(fx::D3DXHANDLE, fx::D3DXHANDLE*) override {
        return gpu::E_NOTIMPL;
    }
    gpu::HRESULT SetTechnique(fx::D3DXHANDLE) override { return gpu::E_NOTIMPL; }
    fx::D3DXHANDLE GetCurrentTechnique() override { return nullptr; }
    gpu::HRESULT Begin(std::uint32_t*, std::uint32_t) override { return gpu::E_NOTIMPL; }
    gpu::HRESULT Pass(std::uint32_t) override { return gpu::E_NOTIMPL; }
    gpu::HRESULT End() override { return gpu::E_NOTIMPL; }

private:
    std::vector<std::string>& log_;
    std::string name_;
    // Starts at one for whoever creates the effect. The bundle receives that reference, so its
    // single release destroys the object.
    std::uint32_t references_ = 1;
};

// The effect bundle with its compile replaced by logging effects, so the
// bundle's own device notifications can be watched.
class LoggingEffectBundle : public trelis::EffectBundle {
public:
    explicit LoggingEffectBundle(std::vector<std::string>& log) : EffectBundle("fx/"), log_(log) {}

protected:
    // Asks for the pool at the time of the call, so the log tells a load made before the device
    // exists from one made during its creation.
    fx::Effect* loadObject(const std::string& name) override {
        log_.push_back("compile " + name + (pool() ? " into the pool" : " without a pool"));
        return new LoggingEffect(log_, name);
    }

private:
    std::vector<std::string>& log_;
};

TEST(EffectBundleNotifications, EffectsAreToldOfLossAndResetAndThePoolFollowsTheDevice) {
    std::vector<std::string> log;
    LoggingEffectBundle bundle(log);
    auto* a = bundle.getResource("a.fx");
    bundle.getResource("b.fx");
    EXPECT_EQ(bundle.pool(), nullptr) << "no pool before the device exists";

    // Lost and reset reach both effects without a compile or release between them: the objects
    // survive a reset. Deletion is what empties the proxies.
    bundle.onDeviceInvalidated();
    bundle.onDeviceRestored();
    bundle.onDeviceDeleted();
    EXPECT_EQ(a->object, nullptr);
    bundle.onDeviceCreated();
    EXPECT_NE(bundle.pool(), nullptr);
    EXPECT_EQ(bundle.getResource("a.fx"), a);
    bundle.onDeviceDeleted();
    EXPECT_EQ(bundle.pool(), nullptr);

    // The "into the pool" lines show that onDeviceCreated makes the pool before it compiles the
    // effects again. Within each step a.fx comes before b.fx.
    EXPECT_THAT(log, ElementsAre("compile a.fx without a pool", "compile b.fx without a pool",
                                 "lost a.fx", "lost b.fx", "reset a.fx", "reset b.fx",
                                 "release a.fx", "release b.fx", "compile a.fx into the pool",
                                 "compile b.fx into the pool", "release a.fx", "release b.fx"));
}

} // namespace
