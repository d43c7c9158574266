#version 120
// The blue hue of the air at the globe's rim, added to what lies behind;
// rimStrength is 1, or 0 for the materials without an atmosphere.

uniform float rimStrength;

varying vec2 mapPosition;
varying float daylight;
varying float facing;

void main()
{
    float edge = pow(1.0 - clamp(facing, 0.0, 1.0), 4.0);
    float glow = edge * rimStrength * (0.25 + 0.75 * smoothstep(-0.3, 0.4, daylight));
    gl_FragColor = vec4(vec3(0.30, 0.60, 1.00) * glow, 1.0);
}
