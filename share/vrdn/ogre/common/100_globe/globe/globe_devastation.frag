#version 120
// The globe's surface: land and sea, with ice, deserts and the danger zones
// of low coasts as their switches say (0 hides, 1 shows). With showNight at
// 1 the side away from the light lies in the dark; at 0 it is day all round.

uniform sampler2D surfaceMap; // rgb: land and sea; a: land
uniform sampler2D maskMap;    // r: ice; g: desert; b: danger; a: temperature
uniform vec4 ambient;
uniform vec4 lightColour;
uniform float showIce;
uniform float showDesert;
uniform float showDanger;
uniform float showNight;

varying vec2 mapPosition;
varying float daylight;

void main()
{
    vec3 colour = texture2D(surfaceMap, mapPosition).rgb;
    vec4 masks = texture2D(maskMap, mapPosition);
    colour = mix(colour, vec3(0.80, 0.67, 0.42), masks.g * showDesert);
    colour = mix(colour, vec3(0.93, 0.96, 1.00), masks.r * showIce);
    colour = mix(colour, vec3(0.90, 0.10, 0.06), masks.b * showDanger * 0.8);

    float sun = max(daylight, 0.0);
    vec3 day = vec3(0.8 + 0.2 * sun);
    vec3 lit = ambient.rgb + lightColour.rgb * sun;
    gl_FragColor = vec4(colour * mix(day, lit, showNight), 1.0);
}
