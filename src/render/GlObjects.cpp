/*
 * Creates, fills and deletes OpenGL objects, and builds shader programs from source bodies. A new
 * name goes straight into a GlName, so it is released on scope exit and also when an exception
 * passes. Building a program runs through preamble, compile, link and detach, and a failed stage
 * throws with the driver's log. Much of the rest acts on GL's current bindings, so what is bound
 * beforehand matters.
 */
#include "render/GlObjects.h"

#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>
#include <string>

namespace render {

namespace detail {
// GlName takes a function of one name as its template argument, while these GL calls want a count
// and a pointer.
void deleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
void deleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
void deleteTexture(GLuint id) { glDeleteTextures(1, &id); }
void deleteProgram(GLuint id) { glDeleteProgram(id); }
} // namespace detail

namespace {

// Taking a lambda rather than the GL function's address keeps GL calling
// conventions out of function pointer types.
template <class Generate>
GLuint generated(Generate generate) {
    GLuint id = 0;
    generate(&id);
    return id;
}

// The reported length includes the closing null, so a log of "bad\n" has length 5 and is trimmed
// to "bad". With no log the result is empty.
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Link errors are kept in the program's own log, apart from the logs of its shaders.
std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// The two dialects differ only in their first lines. Fragment shaders of
// OpenGL ES have no default float precision; vertex shaders default to highp,
// said here too so that positions never drop to mediump.
std::string withPreamble(std::string_view body, GLenum stage, ShaderDialect dialect) {
    std::string source;
    if (dialect == ShaderDialect::Desktop) {
        source = "#version 330 core\n";
    } else {
        source = stage == GL_FRAGMENT_SHADER ? "#version 300 es\nprecision mediump float;\n"
                                             : "#version 300 es\nprecision highp float;\n";
    }
    source += body;
    return source;
}

void deleteShader(GLuint id) { glDeleteShader(id); }
// Owns a shader object only until the program is linked.
using Shader = GlName<deleteShader>;

Shader compile(std::string_view body, GLenum stage, ShaderDialect dialect) {
    Shader shader(glCreateShader(stage));
    const std::string source = withPreamble(body, stage, dialect);
    const char* text = source.c_str();
    // GL copies the source here, so the string may go when this function returns.
    glShaderSource(shader.id(), 1, &text, nullptr);
    glCompileShader(shader.id());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &ok);
    // The log is read while the exception is being built; unwinding then deletes the shader.
    if (ok != GL_TRUE) {
        const char* kind = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        throw std::runtime_error(std::string(kind) + " shader failed to compile:\n" + shaderLog(shader.id()));
    }
    return shader;
}

} // namespace

Buffer::Buffer(GLenum target) : name_(generated([](GLuint* id) { glGenBuffers(1, id); })), target_(target) {}

// Leaves the buffer bound. An index buffer's binding is recorded in the current vertex array, so
// the intended one must be bound first.
void Buffer::upload(const void* data, std::size_t bytes, GLenum usage) const {
    bind();
    glBufferData(target_, static_cast<GLsizeiptr>(bytes), data, usage);
}

VertexArray::VertexArray() : name_(generated([](GLuint* id) { glGenVertexArrays(1, id); })) {}

void VertexArray::floatAttribute(GLuint location, GLint components, std::size_t strideBytes, std::size_t offsetBytes,
                                 GLuint divisor) {
    glEnableVertexAttribArray(location);
    // Records the buffer now bound to GL_ARRAY_BUFFER in the bound vertex array, so both must be
    // bound before the call. The last argument is a byte offset that GL takes in the form of a
    // pointer.
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(strideBytes),
                          reinterpret_cast<const void*>(offsetBytes));
    glVertexAttribDivisor(location, divisor);
}

Texture::Texture() : name_(generated([](GLuint* id) { glGenTextures(1, id); })) {}

// The chosen unit stays active, so later texture calls such as those in Font's constructor act on
// this texture.
void Texture::bind(GLuint unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, name_.id());
}

ShaderProgram::ShaderProgram(std::string_view vertexBody, std::string_view fragmentBody, ShaderDialect dialect) {
    // If the second compile or the link throws, the locals and `name_` are already complete
    // objects, so their destructors free what was made.
    const Shader vertex = compile(vertexBody, GL_VERTEX_SHADER, dialect);
    const Shader fragment = compile(fragmentBody, GL_FRAGMENT_SHADER, dialect);
    name_ = GlName<detail::deleteProgram>(glCreateProgram());
    glAttachShader(name_.id(), vertex.id());
    glAttachShader(name_.id(), fragment.id());
    glLinkProgram(name_.id());
    GLint ok = GL_FALSE;
    glGetProgramiv(name_.id(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) throw std::runtime_error("shader program failed to link:\n" + programLog(name_.id()));
    // Attached shaders would live on with the program; they are not needed after linking.
    glDetachShader(name_.id(), vertex.id());
    glDetachShader(name_.id(), fragment.id());
}

// GL silently ignores a set at location -1, so callers need not test for an absent uniform.
GLint ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(name_.id(), name); }

void ShaderProgram::set(GLint location, const glm::mat4& value) {
    // GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace render
