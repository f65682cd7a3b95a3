/*
 * Compiles and links the shader programs with a real driver, in both the desktop and the ES
 * dialect, and checks what a failed compile reports. The fixture makes a windowless context for
 * the dialect under test, and GlProgram is given the same dialect so that source and context
 * agree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gl/EglContext.hpp"
#include "platform/gl/GlProgram.hpp"
#include "platform/gl/GlShaderSources.hpp"

namespace {

class GlProgramInDialect : public ::testing::TestWithParam<GlslDialect> {
protected:
    // GL calls need a current context, so it is made before the test body. Programs are locals of
    // the body and are gone before the fixture releases the context.
    void SetUp() override { _context = std::make_unique<EglContext>(GetParam()); }
    std::unique_ptr<EglContext> _context;
};

TEST_P(GlProgramInDialect, EveryShaderCompilesAndLinks) {
    for (const GlShaderSource* source : GlShaderSources::All()) {
        SCOPED_TRACE(std::string(source->name));
        EXPECT_NO_THROW(GlProgram program(*source, GetParam()));
    }
}

TEST_P(GlProgramInDialect, ACompileErrorThrowsWithTheProgramStageAndDriverLog) {
    // The vertex stage is a working one, so the failure can come from the fragment stage alone.
    // The undeclared name should come back in the driver's log.
    const GlShaderSource broken{"broken", GlShaderSources::Quad().vertex,
                                "precision highp float;\nout vec4 o;\nvoid main() { o = undefinedThing; }\n"};
    try {
        GlProgram program(broken, GetParam());
        FAIL() << "a broken shader linked";
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("'broken'"), std::string::npos) << what;
        EXPECT_NE(what.find("fragment"), std::string::npos) << what;
        EXPECT_NE(what.find("undefinedThing"), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(BothDialects, GlProgramInDialect,
                         ::testing::Values(GlslDialect::Desktop330, GlslDialect::Es300),
                         [](const auto& info) { return info.param == GlslDialect::Es300 ? "GLES300" : "GL330"; });

}  // namespace
