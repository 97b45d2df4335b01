#pragma once
// Move-only owners of OpenGL names; each deletes its name when it goes.
// All of them need a current context when made, used and destroyed.
#include "render/Gl.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <string_view>
#include <utility>

namespace render {

// Owns one GL name and hands it back through `Deleter` when destroyed.
template <void (*Deleter)(GLuint)>
class GlName {
public:
    GlName() = default;
    explicit GlName(GLuint id) : id_(id) {}
    ~GlName() {
        if (id_ != 0) Deleter(id_);
    }
    GlName(GlName&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        if (this != &other) {
            if (id_ != 0) Deleter(id_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

namespace detail {
void deleteBuffer(GLuint id);
void deleteVertexArray(GLuint id);
void deleteTexture(GLuint id);
void deleteProgram(GLuint id);
} // namespace detail

class Buffer {
public:
    explicit Buffer(GLenum target);
    void bind() const { glBindBuffer(target_, name_.id()); }
    // Binds and replaces the whole contents (a fresh store each time, so the
    // driver need not wait for draws still reading the old one).
    void upload(const void* data, std::size_t bytes, GLenum usage = GL_STREAM_DRAW) const;
    GLuint id() const { return name_.id(); }

private:
    GlName<detail::deleteBuffer> name_;
    GLenum target_;
};

class VertexArray {
public:
    VertexArray();
    void bind() const { glBindVertexArray(name_.id()); }
    // Describes float attribute `location` of the bound GL_ARRAY_BUFFER; a
    // non-zero divisor makes it per instance.
    static void floatAttribute(GLuint location, GLint components, std::size_t strideBytes, std::size_t offsetBytes,
                               GLuint divisor = 0);
    GLuint id() const { return name_.id(); }

private:
    GlName<detail::deleteVertexArray> name_;
};

class Texture {
public:
    Texture();
    void bind(GLuint unit = 0) const;
    GLuint id() const { return name_.id(); }

private:
    GlName<detail::deleteTexture> name_;
};

// Which GLSL the bodies are wrapped in: desktop OpenGL 3.3 core or OpenGL ES 3.0.
enum class ShaderDialect { Desktop, Es3 };

class ShaderProgram {
public:
    // The bodies carry no #version line: the dialect supplies it. Throws
    // std::runtime_error with the driver's log if compiling or linking fails.
    ShaderProgram(std::string_view vertexBody, std::string_view fragmentBody, ShaderDialect dialect);

    void use() const { glUseProgram(name_.id()); }
    // -1 for a uniform the program does not have (or the compiler dropped).
    GLint uniform(const char* name) const;
    GLuint id() const { return name_.id(); }

    // Setters for the program in use.
    static void set(GLint location, int value) { glUniform1i(location, value); }
    static void set(GLint location, float value) { glUniform1f(location, value); }
    static void set(GLint location, glm::vec2 value) { glUniform2f(location, value.x, value.y); }
    static void set(GLint location, glm::vec3 value) { glUniform3f(location, value.x, value.y, value.z); }
    static void set(GLint location, glm::vec4 value) { glUniform4f(location, value.x, value.y, value.z, value.w); }
    static void set(GLint location, const glm::mat4& value);

private:
    GlName<detail::deleteProgram> name_;
};

} // namespace render
