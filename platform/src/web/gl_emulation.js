// Corrections to Emscripten's emulation of fixed-function GL over WebGL (-sLEGACY_GL_EMULATION), for the calls
// the layer, the framework and their programs make. Immediate mode gives every vertex the current normal,
// texture coordinates and colour, as GL does; calls the emulation lacks do what the programs rely on; textures
// in formats WebGL refuses are converted; and state WebGL has no name for is kept here, so that what is set
// reads back (the layer's overlay saves and restores it) and WebGL never complains of a name in the console.
// And glBegin blocks are drawn together: each is moved into eye space as it ends and kept, and what is kept is
// drawn in one call before any other GL call (the end of this file). Every draw call costs the browser's GPU
// process a round of validation and state, and the explosion draws hundreds of sprites a frame, one block each.
var LibraryCorvelGL = {
    $CorvelGL__deps: ['$GL', '$GLEmulation', '$GLImmediate', 'glEnable', 'glDisable', 'glIsEnabled',
                      'glGetIntegerv', 'glGetFloatv', 'glGetBooleanv', 'glHint', 'glActiveTexture', 'glBindBuffer',
                      'glUseProgram', 'glVertexAttribPointer', 'glEnableVertexAttribArray',
                      'glDisableVertexAttribArray', 'glBegin', 'corvel_draw_block'],
    $CorvelGL__postset: 'CorvelGL.install();',
    $CorvelGL: {
        // The current attributes, which immediate mode writes into every vertex (made in install()).
        texture: null,
        normal: null,
        colour: null,
        // State WebGL has no name for, by GL's name for it, starting at GL's defaults.
        kept: {
            0x0C01: [0x0405],          // GL_DRAW_BUFFER: GL_BACK
            0x0B40: [0x1B02, 0x1B02],  // GL_POLYGON_MODE: GL_FILL, front and back
            0x0B54: [0x1D01],          // GL_SHADE_MODEL: GL_SMOOTH
            0x0B51: [0],               // GL_LIGHT_MODEL_LOCAL_VIEWER
            0x0B52: [0],               // GL_LIGHT_MODEL_TWO_SIDE
            0x0B55: [0x0408],          // GL_COLOR_MATERIAL_FACE: GL_FRONT_AND_BACK
            0x0B56: [0x1602],          // GL_COLOR_MATERIAL_PARAMETER: GL_AMBIENT_AND_DIFFUSE
            0x0C32: [1],               // GL_DOUBLEBUFFER: the canvas is presented, never drawn in place
            0x0BB0: [0],               // GL_ATTRIB_STACK_DEPTH
            0x0BB1: [0],               // GL_CLIENT_ATTRIB_STACK_DEPTH
            0x0CF0: [0], 0x0CF1: [0], 0x0CF2: [0], 0x0CF3: [0], 0x0CF4: [0],  // unpack: swap, LSB, row, skips
            0x0D00: [0], 0x0D01: [0], 0x0D02: [0], 0x0D03: [0], 0x0D04: [0],  // pack: the same
            0x0D10: [0], 0x0D11: [0], 0x0D12: [0], 0x0D13: [0],               // pixel maps, index shift and offset
            0x0D14: [1], 0x0D15: [0], 0x0D18: [1], 0x0D19: [0],               // red, green: scale, bias
            0x0D1A: [1], 0x0D1B: [0], 0x0D1C: [1], 0x0D1D: [0],               // blue, alpha: scale, bias
            0x0D1E: [1], 0x0D1F: [0],                                         // depth: scale, bias
            0x0C50: [0x1100], 0x0C51: [0x1100], 0x0C52: [0x1100], 0x0C53: [0x1100], 0x0C54: [0x1100],  // hints
        },
        // Capabilities as enabled and disabled, by name; texturing per texture unit ("name:unit").
        enabled: {0x0BD0: true, 0x809D: true},  // GL_DITHER and GL_MULTISAMPLE start enabled
        TEXTURING: [0x0DE0, 0x0DE1, 0x806F, 0x8513, 0x0C60, 0x0C61, 0x0C62, 0x0C63],
        nextList: 1,

        capability: function(cap) {
            return CorvelGL.TEXTURING.includes(cap) ? cap + ':' + GLImmediate.TexEnvJIT.getActiveTexture() : cap;
        },

        // Writes values where a glGet of `kind` points, or answers false when the name is not one kept here.
        answer: function(pname, out, kind) {
            var values = pname == 0x0B00 ? CorvelGL.colour     // GL_CURRENT_COLOR
                : pname == 0x0B02 ? CorvelGL.normal              // GL_CURRENT_NORMAL
                : pname == 0x0B03 ? CorvelGL.texture             // GL_CURRENT_TEXTURE_COORDS
                : CorvelGL.kept[pname];
            if (!values) return false;
            for (var i = 0; i < values.length; i++) {
                if (kind == 'float') {
                    HEAPF32[(out >> 2) + i] = values[i];
                } else if (kind == 'boolean') {
                    HEAP8[out + i] = values[i] ? 1 : 0;
                } else {
                    HEAP32[(out >> 2) + i] = Math.round(values[i]);
                }
            }
            return true;
        },

        install: function() {
            CorvelGL.texture = new Float32Array([0, 0, 0, 1]);
            CorvelGL.normal = new Float32Array([0, 0, 1]);
            CorvelGL.colour = new Float32Array([1, 1, 1, 1]);
            // The emulation replaces these as it loads, changing its own state before it calls the function it
            // replaced, which draws what is kept (the end of this file): too late, so they draw it first.
            var first = function(call) {
                return function() {
                    CorvelGL.flush();
                    return call.apply(null, arguments);
                };
            };
            _glActiveTexture = _emscripten_glActiveTexture = first(_glActiveTexture);
            _glBindBuffer = _emscripten_glBindBuffer = first(_glBindBuffer);
            _glUseProgram = _emscripten_glUseProgram = first(_glUseProgram);
            _glVertexAttribPointer = _emscripten_glVertexAttribPointer = first(_glVertexAttribPointer);
            _glEnableVertexAttribArray = _emscripten_glEnableVertexAttribArray = first(_glEnableVertexAttribArray);
            _glDisableVertexAttribArray = _emscripten_glDisableVertexAttribArray = first(_glDisableVertexAttribArray);
            var enable = _glEnable, disable = _glDisable;
            _glEnable = _emscripten_glEnable = function(cap) {
                CorvelGL.flush();
                CorvelGL.enabled[CorvelGL.capability(cap)] = true;
                enable(cap);
            };
            _glDisable = _emscripten_glDisable = function(cap) {
                CorvelGL.flush();
                CorvelGL.enabled[CorvelGL.capability(cap)] = false;
                disable(cap);
            };
            // The emulation answers 0 for every capability WebGL lacks, texturing included.
            _glIsEnabled = _emscripten_glIsEnabled = function(cap) {
                return CorvelGL.enabled[CorvelGL.capability(cap)] ? 1 : 0;
            };
            var getIntegerv = _glGetIntegerv, getFloatv = _glGetFloatv, getBooleanv = _glGetBooleanv;
            _glGetIntegerv = _emscripten_glGetIntegerv = function(pname, out) {
                if (!CorvelGL.answer(pname, out, 'integer')) getIntegerv(pname, out);
            };
            _glGetFloatv = _emscripten_glGetFloatv = function(pname, out) {
                if (!CorvelGL.answer(pname, out, 'float')) getFloatv(pname, out);
            };
            _glGetBooleanv = _emscripten_glGetBooleanv = function(pname, out) {
                if (!CorvelGL.answer(pname, out, 'boolean')) getBooleanv(pname, out);
            };
            // WebGL 1 has one hint, for mipmaps; the others are kept.
            var hint = _glHint;
            _glHint = _emscripten_glHint = function(target, mode) {
                if (target == 0x8192) {
                    hint(target, mode);
                } else {
                    CorvelGL.kept[target] = [mode];
                }
            };
            // glTexEnvf sets only the scales in the emulation: the mode, an enumeration, goes the way of glTexEnvi.
            var jit = GLImmediate.TexEnvJIT, texEnvf = jit.hook_texEnvf, texEnvi = jit.hook_texEnvi;
            var texEnvfv = jit.hook_texEnvfv;
            jit.hook_texEnvi = function(target, pname, param) {
                CorvelGL.flush();
                texEnvi(target, pname, param);
            };
            jit.hook_texEnvf = function(target, pname, param) {
                CorvelGL.flush();
                if (pname == 0x8573 || pname == 0x0D1C) {  // GL_RGB_SCALE, GL_ALPHA_SCALE
                    texEnvf(target, pname, param);
                } else {
                    texEnvi(target, pname, param);
                }
            };
            jit.hook_texEnvfv = function(target, pname, params) {
                CorvelGL.flush();
                texEnvfv(target, pname, params);
            };
        },

        // One vertex of a glBegin block: the current texture coordinates (while unit 0 textures: the emulation
        // complains of coordinates for a unit that does not), normal and colour, then the position, in that order
        // in every vertex, so the block's layout holds from its first vertex to its last.
        textured: false,
        vertex: function(x, y, z, w) {
            if (!GLImmediate.rendererComponents[GLImmediate.VERTEX]) {  // the block's first vertex
                CorvelGL.textured = GLImmediate.TexEnvJIT.getTexUnitType(0) != 0;
            }
            var data = GLImmediate.vertexData, i = GLImmediate.vertexCounter;
            if (CorvelGL.textured) {
                data[i++] = CorvelGL.texture[0];
                data[i++] = CorvelGL.texture[1];
                GLImmediate.addRendererComponent(GLImmediate.TEXTURE0, 2, GLctx.FLOAT);
            }
            data[i++] = CorvelGL.normal[0];
            data[i++] = CorvelGL.normal[1];
            data[i++] = CorvelGL.normal[2];
            var byte = i++ << 2;
            for (var c = 0; c < 4; c++) GLImmediate.vertexDataU8[byte + c] = Math.round(CorvelGL.colour[c] * 255);
            data[i++] = x;
            data[i++] = y;
            data[i++] = z;
            data[i++] = w;
            GLImmediate.vertexCounter = i;
            GLImmediate.addRendererComponent(GLImmediate.NORMAL, 3, GLctx.FLOAT);
            GLImmediate.addRendererComponent(GLImmediate.COLOR, 4, GLctx.UNSIGNED_BYTE);
            GLImmediate.addRendererComponent(GLImmediate.VERTEX, 4, GLctx.FLOAT);
        },

        // Blocks ended and not drawn yet: their vertices in eye space, laid out as vertex() lays them out.
        BATCHED_MODES: [0, 1, 4, 7],  // points, lines, triangles and quads: drawn together, they stay the same
        BATCH_LIMIT: 40000,           // vertices: within the emulation's buffers and its quads' 16-bit indices
        batch: {data: null, count: 0, mode: -1, textured: false},

        // Floats a vertex takes: texture coordinates while texturing, normal, colour (four bytes), position.
        floats: function(textured) {
            return (textured ? 2 : 0) + 3 + 1 + 4;
        },

        // The block just written by vertex() joins the batch, moved into eye space by the modelview matrix (its
        // normal by the matrix's inverse transpose, as the emulation's shader would move it).
        keep: function(mode, count) {
            var batch = CorvelGL.batch, textured = CorvelGL.textured;
            if (batch.count && (batch.mode != mode || batch.textured != textured ||
                                batch.count + count > CorvelGL.BATCH_LIMIT)) {
                CorvelGL.flush();
            }
            if (!batch.data) batch.data = new Float32Array(CorvelGL.BATCH_LIMIT * CorvelGL.floats(true));
            var lib = GLImmediate.matrixLib.mat4, m = GLImmediate.matrix[0];
            var n = lib.create(m);
            lib.inverse(n);
            lib.transpose(n);
            var size = CorvelGL.floats(textured), from = GLImmediate.vertexData, to = batch.data;
            var v = 0, o = batch.count * size, t = textured ? 2 : 0;
            for (var k = 0; k < count; k++, v += size, o += size) {
                for (var c = 0; c < t + 4; c++) to[o + c] = from[v + c];  // coordinates, normal (below), colour
                var nx = from[v + t], ny = from[v + t + 1], nz = from[v + t + 2];
                to[o + t] = n[0] * nx + n[4] * ny + n[8] * nz;
                to[o + t + 1] = n[1] * nx + n[5] * ny + n[9] * nz;
                to[o + t + 2] = n[2] * nx + n[6] * ny + n[10] * nz;
                var p = v + t + 4, x = from[p], y = from[p + 1], z = from[p + 2], w = from[p + 3];
                for (var r = 0; r < 4; r++) to[o + t + 4 + r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r] * w;
            }
            batch.count += count;
            batch.mode = mode;
            batch.textured = textured;
            if (!CorvelGL.BATCHED_MODES.includes(mode)) CorvelGL.flush();
        },

        // Draws what is kept, as one block through the emulation, with the modelview matrix the identity.
        flush: function() {
            var batch = CorvelGL.batch, count = batch.count;
            if (!count) return;
            batch.count = 0;  // the drawing below calls nothing that flushes, and a flush in it would find nothing
            var lib = GLImmediate.matrixLib.mat4, modelview = GLImmediate.matrix[0], kept = lib.create(modelview);
            lib.identity(modelview);
            GLImmediate.matrixVersion[0] = (GLImmediate.matrixVersion[0] + 1) | 0;
            GLImmediate.matricesModified = true;
            _glBegin(batch.mode);
            var size = CorvelGL.floats(batch.textured);
            GLImmediate.vertexData.set(batch.data.subarray(0, count * size));
            GLImmediate.vertexCounter = count * size;
            if (batch.textured) GLImmediate.addRendererComponent(GLImmediate.TEXTURE0, 2, GLctx.FLOAT);
            GLImmediate.addRendererComponent(GLImmediate.NORMAL, 3, GLctx.FLOAT);
            GLImmediate.addRendererComponent(GLImmediate.COLOR, 4, GLctx.UNSIGNED_BYTE);
            GLImmediate.addRendererComponent(GLImmediate.VERTEX, 4, GLctx.FLOAT);
            GLImmediate.rendererComponents[GLImmediate.VERTEX] = count;
            _corvel_draw_block();
            lib.set(kept, modelview);
            GLImmediate.matrixVersion[0] = (GLImmediate.matrixVersion[0] + 1) | 0;
            GLImmediate.matricesModified = true;
        },

        // Where each of R, G, B and A lies in a pixel of a format the programs upload (-1: none), by GL's name.
        LAYOUTS: {
            0x1907: [0, 1, 2, -1],  // GL_RGB
            0x1908: [0, 1, 2, 3],   // GL_RGBA
            0x80E0: [2, 1, 0, -1],  // GL_BGR
            0x80E1: [2, 1, 0, 3],   // GL_BGRA
        },

        // The format WebGL stores a texture of this internal format in: GL_RGB or GL_RGBA.
        storedFormat: function(internalFormat) {
            return [3, 0x1907, 0x8050, 0x8051, 0x8052, 0x8053, 0x8054].includes(internalFormat) ? 0x1907 : 0x1908;
        },

        // The pixels at `pixels`, read as GL reads them (the unpack alignment, row length and skips), in `format`
        // as WebGL wants them, rows packed; null when the format or type is not one of the programs'.
        converted: function(format, type, width, height, pixels, stored) {
            var layout = CorvelGL.LAYOUTS[format];
            // GL_UNSIGNED_INT_8_8_8_8_REV puts the bytes of a four-channel pixel in the order the format names
            // them, as bytes would on this little-endian machine.
            if (!layout || !(type == 0x1401 || (type == 0x8367 && layout[3] >= 0))) return null;
            var size = layout[3] >= 0 ? 4 : 3;
            var kept = CorvelGL.kept, alignment = GL.unpackAlignment;
            var stride = Math.ceil((kept[0x0CF2][0] || width) * size / alignment) * alignment;
            var start = pixels + kept[0x0CF3][0] * stride + kept[0x0CF4][0] * size;
            var channels = stored == 0x1907 ? 3 : 4;
            var out = new Uint8Array(width * height * channels);
            for (var y = 0, o = 0; y < height; y++) {
                for (var x = 0, p = start + y * stride; x < width; x++, p += size) {
                    for (var c = 0; c < channels; c++) out[o++] = layout[c] >= 0 ? HEAPU8[p + layout[c]] : 255;
                }
            }
            return out;
        },

        // Uploads with the rows packed, whatever the program's unpack alignment.
        upload: function(call) {
            GLctx.pixelStorei(0x0CF5, 1);
            call();
            GLctx.pixelStorei(0x0CF5, GL.unpackAlignment);
        },

        // Whether pixels can go to WebGL as they are: the stored format, in bytes, rows as WebGL reads them.
        plain: function(format, type, stored) {
            var kept = CorvelGL.kept;
            return format == stored && type == 0x1401 && !kept[0x0CF2][0] && !kept[0x0CF3][0] && !kept[0x0CF4][0];
        },
    },

    // The emulation's own glEnd, which draws a block, kept under a name of its own for the batch.
    corvel_draw_block: LibraryManager.library.glEnd,
    corvel_draw_block__deps: LibraryManager.library.glEnd__deps,

    // The block ends as the emulation ends it, but its vertices join the batch instead of being drawn now.
    glEnd__deps: ['$CorvelGL', '$GLImmediate'],
    glEnd: function() {
        var mode = GLImmediate.mode, count = GLImmediate.rendererComponents[GLImmediate.VERTEX];
        GLImmediate.disableBeginEndClientAttributes();
        GLImmediate.mode = -1;
        GLImmediate.enabledClientAttributes = GLImmediate.enabledClientAttributes_preBegin;
        GLImmediate.clientAttributes = GLImmediate.clientAttributes_preBegin;
        GLImmediate.currentRenderer = null;
        GLImmediate.modifiedClientAttributes = true;
        if (count) CorvelGL.keep(mode, count);
    },

    // The emulation's aliases (glVertex2i for glVertex2f, ...) are copies of its own functions: each is
    // given here too.
    glVertex2f__deps: ['$CorvelGL'],
    glVertex2f: function(x, y) { CorvelGL.vertex(x, y, 0, 1); },
    glVertex2i__deps: ['$CorvelGL'],
    glVertex2i: function(x, y) { CorvelGL.vertex(x, y, 0, 1); },
    glVertex3f__deps: ['$CorvelGL'],
    glVertex3f: function(x, y, z) { CorvelGL.vertex(x, y, z, 1); },
    glVertex3i__deps: ['$CorvelGL'],
    glVertex3i: function(x, y, z) { CorvelGL.vertex(x, y, z, 1); },
    glVertex4f__deps: ['$CorvelGL'],
    glVertex4f: function(x, y, z, w) { CorvelGL.vertex(x, y, z, w); },
    glVertex4i__deps: ['$CorvelGL'],
    glVertex4i: function(x, y, z, w) { CorvelGL.vertex(x, y, z, w); },

    glNormal3f__deps: ['$CorvelGL'],
    glNormal3f: function(x, y, z) { CorvelGL.normal.set([x, y, z]); },
    glNormal3fv__deps: ['$CorvelGL'],
    glNormal3fv: function(p) { CorvelGL.normal.set(HEAPF32.subarray(p >> 2, (p >> 2) + 3)); },

    glTexCoord4f__deps: ['$CorvelGL'],
    glTexCoord4f: function(s, t, r, q) { CorvelGL.texture.set([s, t, r, q]); },
    glTexCoord2i__deps: ['glTexCoord4f'],
    glTexCoord2i: function(s, t) { _glTexCoord4f(s, t, 0, 1); },
    glTexCoord2f__deps: ['glTexCoord4f'],
    glTexCoord2f: function(s, t) { _glTexCoord4f(s, t, 0, 1); },
    glTexCoord2d__deps: ['glTexCoord4f'],
    glTexCoord2d: function(s, t) { _glTexCoord4f(s, t, 0, 1); },
    glTexCoord4fv__deps: ['glTexCoord4f'],
    glTexCoord4fv: function(p) {
        _glTexCoord4f(HEAPF32[p >> 2], HEAPF32[(p >> 2) + 1], HEAPF32[(p >> 2) + 2], HEAPF32[(p >> 2) + 3]);
    },
    glTexCoord2fv__deps: ['glTexCoord4f'],
    glTexCoord2fv: function(p) { _glTexCoord4f(HEAPF32[p >> 2], HEAPF32[(p >> 2) + 1], 0, 1); },

    // Kept for the vertices to come, and for drawing from arrays, where the emulation reads its own copy.
    glColor4d__deps: ['glColor4f'],
    glColor4d: function(r, g, b, a) { _glColor4f(r, g, b, a); },
    glColor4f__deps: ['$CorvelGL', '$GLImmediate'],
    glColor4f: function(r, g, b, a) {
        var clamp = function(v) { return Math.max(0, Math.min(1, v)); };
        CorvelGL.colour.set([clamp(r), clamp(g), clamp(b), clamp(a)]);
        if (GLImmediate.clientColor) GLImmediate.clientColor.set(CorvelGL.colour);  // made with the context
    },

    glLightModelf__deps: ['$CorvelGL', '$GLEmulation'],
    glLightModelf: function(pname, param) {
        // The emulation lights from infinitely far and looks from infinitely far: a local viewer changes only
        // specular highlights, which the programs' materials do not have.
        if (pname == 0x0B52) GLEmulation.lightModelTwoSide = param != 0;  // GL_LIGHT_MODEL_TWO_SIDE
        CorvelGL.kept[pname] = [param];
    },
    glLightModeli__deps: ['glLightModelf'],
    glLightModeli: function(pname, param) { _glLightModelf(pname, param); },

    // The emulation has no colour material and the programs never enable it; the setting is kept.
    glColorMaterial__deps: ['$CorvelGL'],
    glColorMaterial: function(face, mode) {
        CorvelGL.kept[0x0B55] = [face];
        CorvelGL.kept[0x0B56] = [mode];
    },

    // Always smooth and filled in WebGL, always drawn into the canvas's back buffer: kept, to read back.
    glShadeModel__deps: ['$CorvelGL'],
    glShadeModel: function(mode) { CorvelGL.kept[0x0B54] = [mode]; },
    glPolygonMode__deps: ['$CorvelGL'],
    glPolygonMode: function(face, mode) {
        var modes = CorvelGL.kept[0x0B40];
        if (face != 0x0405) modes[0] = mode;  // not GL_BACK alone
        if (face != 0x0404) modes[1] = mode;  // not GL_FRONT alone
    },
    glDrawBuffer__deps: ['$CorvelGL'],
    glDrawBuffer: function(mode) { CorvelGL.kept[0x0C01] = [mode]; },

    // WebGL keeps the alignments; the rest is kept here and applied to the uploads below.
    glPixelStorei__deps: ['$CorvelGL', '$GL'],
    glPixelStorei: function(pname, param) {
        if (pname == 0x0CF5 || pname == 0x0D05) {  // GL_UNPACK_ALIGNMENT, GL_PACK_ALIGNMENT
            if (pname == 0x0CF5) GL.unpackAlignment = param;
            GLctx.pixelStorei(pname, param);
        } else {
            CorvelGL.kept[pname] = [param];
        }
    },
    // WebGL transfers pixels unchanged; what the programs set is GL's default, kept to read back.
    glPixelTransferf__deps: ['$CorvelGL'],
    glPixelTransferf: function(pname, param) { CorvelGL.kept[pname] = [param]; },
    glPixelTransferi__deps: ['glPixelTransferf'],
    glPixelTransferi: function(pname, param) { _glPixelTransferf(pname, param); },

    // WebGL keeps no display lists, and the programs compile only an empty one: lists are names here.
    glGenLists__deps: ['$CorvelGL'],
    glGenLists: function(range) {
        var first = CorvelGL.nextList;
        CorvelGL.nextList += range;
        return first;
    },
    glNewList: function(list, mode) {},
    glEndList: function() {},
    glCallList: function(list) {},
    glDeleteLists: function(list, range) {},

    glTexImage2D__deps: ['$CorvelGL', '$GL', '$emscriptenWebGLGetTexPixelData'],
    glTexImage2D: function(target, level, internalFormat, width, height, border, format, type, pixels) {
        var stored = CorvelGL.storedFormat(internalFormat);
        var plain = !pixels || CorvelGL.plain(format, type, stored);
        var data = null;
        if (pixels) {
            data = plain ? emscriptenWebGLGetTexPixelData(type, format, width, height, pixels, stored)
                         : CorvelGL.converted(format, type, width, height, pixels, stored);
            if (!data) return GL.recordError(0x0500);  // GL_INVALID_ENUM
        }
        var texture = GLctx.getParameter(target == 0x0DE1 ? 0x8069 : 0x8514);  // the binding of 2D or cube maps
        if (texture) texture.corvelStoredFormat = stored;
        var upload = function() { GLctx.texImage2D(target, level, stored, width, height, border, stored, 0x1401, data); };
        if (plain) {
            upload();
        } else {
            CorvelGL.upload(upload);
        }
    },

    glTexSubImage2D__deps: ['$CorvelGL', '$GL', '$emscriptenWebGLGetTexPixelData'],
    glTexSubImage2D: function(target, level, x, y, width, height, format, type, pixels) {
        var texture = GLctx.getParameter(target == 0x0DE1 ? 0x8069 : 0x8514);
        var stored = (texture && texture.corvelStoredFormat) || 0x1908;
        if (CorvelGL.plain(format, type, stored)) {
            GLctx.texSubImage2D(target, level, x, y, width, height, format, type,
                                emscriptenWebGLGetTexPixelData(type, format, width, height, pixels, 0));
            return;
        }
        var data = CorvelGL.converted(format, type, width, height, pixels, stored);
        if (!data) return GL.recordError(0x0500);
        CorvelGL.upload(function() { GLctx.texSubImage2D(target, level, x, y, width, height, stored, 0x1401, data); });
    },

    // WebGL reads GL_RGBA bytes only: other layouts are read that way and rearranged, rows padded to the pack
    // alignment as GL writes them.
    glReadPixels__deps: ['$CorvelGL', '$GL', '$emscriptenWebGLGetTexPixelData'],
    glReadPixels: function(x, y, width, height, format, type, pixels) {
        var layout = CorvelGL.LAYOUTS[format];
        if (!layout || type != 0x1401) return GL.recordError(0x0500);
        var rgba = new Uint8Array(width * height * 4);
        GLctx.readPixels(x, y, width, height, 0x1908, 0x1401, rgba);
        var size = layout[3] >= 0 ? 4 : 3;
        var alignment = GLctx.getParameter(0x0D05);
        var stride = Math.ceil(width * size / alignment) * alignment;
        for (var row = 0; row < height; row++) {
            for (var column = 0; column < width; column++) {
                var from = (row * width + column) * 4, to = pixels + row * stride + column * size;
                for (var c = 0; c < 4; c++) {
                    if (layout[c] >= 0) HEAPU8[to + layout[c]] = rgba[from + c];
                }
            }
        }
    },
};

// Emscripten's GL functions call one another by second names, emscripten_gl..., copies of the first made as its
// libraries load: each correction answers to its second name too.
Object.keys(LibraryCorvelGL).filter(name => /^gl[A-Za-z0-9]+$/.test(name)).forEach(name => {
    LibraryCorvelGL['emscripten_' + name] = LibraryCorvelGL[name];
    LibraryCorvelGL['emscripten_' + name + '__deps'] = LibraryCorvelGL[name + '__deps'];
});

mergeInto(LibraryManager.library, LibraryCorvelGL);

// Every other GL call could change what the kept blocks look like, or read or show them: it draws them first.
// Only what touches neither goes by: the vertices and their attributes, queries, and matrix operations on the
// modelview matrix (blocks are kept in eye space); eglSwapBuffers, which shows the frame, draws them too.
// Emscripten writes a library function into the program as the text of its source, so a wrapper closing over
// the function would lose it: the call to draw is written into the source itself, as its first statement, and
// a function whose source is not of the one shape this knows stops the build instead of going by unseen.
// CorvelGL is always linked: any of these may run without a vertex call having brought it in.
DEFAULT_LIBRARY_FUNCS_TO_INCLUDE.push('$CorvelGL');
(function() {
    var library = LibraryManager.library;
    var untouched = /^(emscripten_)?gl(Begin|End|MatrixMode|(Vertex|TexCoord|Normal|Color)[1-4].*|Get.*|Is.*)$/;
    var matrix = new RegExp('^(emscripten_)?gl(PushMatrix|PopMatrix|LoadIdentity|(Load|Mult)(Transpose)?Matrix[fd]|' +
                            'Translate[fd]|Rotate[fd]|Scale[fd])$');
    var opening = /^function\s*[\w$]*\s*\([\w$,\s]*\)\s*\{/;
    Object.keys(library).forEach(function(name) {
        var call = /^(emscripten_)?gl[A-Z][A-Za-z0-9]*$/.test(name) || name == 'eglSwapBuffers';
        if (!call || untouched.test(name) || typeof library[name] != 'function') return;
        var source = library[name].toString(), head = opening.exec(source);
        if (!head) throw new Error('gl_emulation.js: cannot draw the kept blocks before ' + name + ': ' + source);
        var draw = matrix.test(name) ? 'if (GLImmediate.currentMatrix) CorvelGL.flush();' : 'CorvelGL.flush();';
        library[name] = eval('(' + head[0] + draw + source.slice(head[0].length) + ')');
    });
})();
