#version 120
// The cloud layer, lit by the sun and dark at night. gCloudPos (0 to 1)
// turns it eastwards by that part of a turn; cloudDirt (0 to 1) tints it
// towards dirtColour; cloudCover is 1, or 0 for the materials without
// clouds.

uniform sampler2D cloudMap;
uniform float gCloudPos;
uniform float cloudDirt;
uniform vec3 dirtColour;
uniform float cloudCover;

varying vec2 mapPosition;
varying float daylight;
varying float facing;

void main()
{
    float cover = texture2D(cloudMap, vec2(mapPosition.x - gCloudPos, mapPosition.y)).r * cloudCover;
    vec3 colour = mix(vec3(1.0), dirtColour, clamp(cloudDirt, 0.0, 1.0));
    float light = 0.06 + 0.94 * smoothstep(-0.15, 0.35, daylight);
    gl_FragColor = vec4(colour * light, cover * 0.9);
}
