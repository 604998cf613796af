/*
 * Keeps one list of GL functions and expands it wherever a line of code is needed per function:
 * here into declarations, and in the source file into definitions and then into the loading steps,
 * so the three cannot drift apart. The pointers are globals shared by the whole program and start
 * out null, so Load has to return true before any of them is called. They carry GL's usual names
 * inside engine::glapi, which lets code working in that namespace write ordinary GL calls. Without
 * PILEPLATE_HAS_GL the header declares nothing.
 */
#pragma once
// The GL 3.3 core functions the GL backend uses, loaded through SDL once a context exists.
// Internal to the render module.
#ifdef PILEPLATE_HAS_GL
#include <GL/glcorearb.h>

#include <string>

// Each row hands X a pointer type and a function name, and whoever expands the list decides what X
// produces. The name must be GL's exact spelling, since Load turns it into the lookup string. The
// type must be the one belonging to that function, because Load casts the address to it and the
// compiler cannot notice a mismatch. Every row is required: a single function that cannot be found
// makes Load fail. Rows load from top to bottom, which decides the name reported as missing. All
// rows but the last need the trailing backslash, and a // comment inside the list would swallow
// the rows after it.
#define PILEPLATE_GL_FUNCTIONS(X)                                                   \
    X(PFNGLGETSTRINGPROC, glGetString)                                              \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                          \
    X(PFNGLGETERRORPROC, glGetError)                                                \
    X(PFNGLVIEWPORTPROC, glViewport)                                                \
    X(PFNGLSCISSORPROC, glScissor)                                                  \
    X(PFNGLENABLEPROC, glEnable)                                                    \
    X(PFNGLDISABLEPROC, glDisable)                                                  \
    X(PFNGLCLEARPROC, glClear)                                                      \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                            \
    X(PFNGLCLEARDEPTHPROC, glClearDepth)                                            \
    X(PFNGLCLEARSTENCILPROC, glClearStencil)                                        \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                              \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                              \
    X(PFNGLCOLORMASKPROC, glColorMask)                                              \
    X(PFNGLSTENCILFUNCPROC, glStencilFunc)                                          \
    X(PFNGLSTENCILOPPROC, glStencilOp)                                              \
    X(PFNGLSTENCILMASKPROC, glStencilMask)                                          \
    X(PFNGLCULLFACEPROC, glCullFace)                                                \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                              \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                              \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                            \
    X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                                      \
    X(PFNGLDRAWBUFFERPROC, glDrawBuffer)                                            \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                                            \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                        \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                          \
    X(PFNGLFINISHPROC, glFinish)                                                    \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                          \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                    \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                          \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                            \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                      \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                      \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                        \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                        \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                      \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                          \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                        \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                      \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                        \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                          \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                        \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                              \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                      \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                            \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                            \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                              \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                              \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                              \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                                              \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                              \
    X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)                                \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                                \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                  \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                            \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                  \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                            \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                      \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                            \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                            \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                          \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                  \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                        \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                            \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                  \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                            \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                  \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)                  \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                    \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                                \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                          \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                                \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                          \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)

namespace engine::glapi {

// The row X(PFNGLCLEARPROC, glClear) becomes `extern PFNGLCLEARPROC glClear;`. The semicolon sits
// inside the macro because the rows have no separators of their own. With extern, each file that
// includes this header refers to the single set of pointers defined in the source file; without
// it, each would define its own set and linking would fail on duplicate symbols.
#define PILEPLATE_GL_DECLARE(type, name) extern type name;
// The helper macro is dropped right after this use so that it does not leak into including files.
// PILEPLATE_GL_FUNCTIONS stays defined, because the source file expands it twice more. A function
// added to the list is therefore declared, defined and loaded with no other edit.
PILEPLATE_GL_FUNCTIONS(PILEPLATE_GL_DECLARE)
#undef PILEPLATE_GL_DECLARE

// Loads every function through SDL_GL_GetProcAddress (a context must be current). False, with
// the first missing name in `missing`, when one is absent.
bool Load(std::string* missing);

}  // namespace engine::glapi
#endif
